#include "editor/screen/screen_frame.h"

#include <cstdint>
#include <iterator>

#include "platform/graphics/input.h"
#include "ui/draw/paint.h"

namespace kestrel {
namespace {

struct FrameLine {
    int16_t x1, y1, x2, y2;
    uint8_t colour;
};

// Colours: 15 light edge, 8 and 13 shadows, 6 middle grey, 3 the panels' grey, 1 and 9 the accent.
constexpr FrameLine kFrameLines[] = {
    // The ridge between the pictures and the panels, and the ones below and above the pictures.
    {512, 23, 512, 287, 8},
    {513, 23, 513, 287, 13},
    {514, 23, 514, 287, 6},
    {515, 23, 515, 287, 15},
    {0, 284, 511, 284, 8},
    {0, 285, 511, 285, 13},
    {0, 286, 511, 286, 6},
    {0, 287, 511, 287, 15},
    {0, 23, 511, 23, 8},
    // The right edge of the screen.
    {635, 23, 635, 287, 8},
    {636, 23, 636, 287, 13},
    {637, 23, 637, 287, 6},
    {638, 23, 638, 287, 15},
    {639, 23, 639, 287, 3},
    // Between the two panels, above the first and below the second.
    {516, 141, 634, 141, 8},
    {516, 142, 634, 142, 13},
    {516, 143, 634, 143, 6},
    {516, 144, 634, 144, 15},
    {516, 145, 634, 145, 3},
    {516, 23, 634, 23, 8},
    {516, 263, 634, 263, 8},
    {516, 264, 634, 264, 13},
    {516, 286, 634, 286, 6},
    {516, 287, 634, 287, 15},
    // The source panel: under its read-out, and between the cells of its grid.
    {518, 59, 632, 59, 8},
    {518, 60, 632, 60, 15},
    {574, 62, 574, 135, 8},
    {575, 62, 575, 135, 15},
    {522, 98, 627, 98, 8},
    {522, 99, 627, 99, 15},
    // The record panel likewise.
    {518, 181, 632, 181, 8},
    {518, 182, 632, 182, 15},
    {574, 184, 574, 257, 8},
    {575, 184, 575, 257, 15},
    {522, 220, 627, 220, 8},
    {522, 221, 627, 221, 15},
    // The panels' raised edges.
    {516, 24, 634, 24, 15},
    {516, 24, 516, 140, 15},
    {516, 140, 634, 140, 8},
    {634, 24, 634, 140, 8},
    {516, 146, 634, 146, 15},
    {516, 146, 516, 262, 15},
    {516, 262, 634, 262, 8},
    {634, 146, 634, 262, 8},
    // A notch where the source picture meets the record picture, and the line under the menu bar.
    {256, 284, 256, 287, 1},
    {257, 284, 257, 287, 9},
    {0, 22, 639, 22, 8},
};
static_assert(std::size(kFrameLines) == 47);

}  // namespace

void ed_draw_screen_frame() {
    gfx_hide_pointer();
    for (const FrameLine& line : kFrameLines)
        ui_draw_line({line.x1, line.y1}, {line.x2, line.y2}, line.colour);
    gfx_show_pointer();
}

}  // namespace kestrel
