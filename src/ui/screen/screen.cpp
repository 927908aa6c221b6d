/*
 * Keeps the screen's size, colour map, mouse flag and font cell, and answers the layout code from
 * them. Start-up replaces the defaults through ui_screen_setup, and each font selection changes
 * the cell and the font of the graphics port together, so that layouts agree with the text drawn.
 */
#include "ui/screen/screen.h"

#include <algorithm>
#include <array>

#include "platform/graphics/draw.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"
#include "ui/screen/screen_setup.h"

namespace kestrel {
namespace {

constexpr int kMapSize = 16;
// The cell of the screen's font, which layouts assume until a font is loaded.
constexpr int kDefaultCharWidth = 8;
constexpr int kDefaultLineHeight = 13;

struct ScreenInfo {
    UiRect rect = kScreenRect;
    int colours = kScreenColours;
    std::array<int, kMapSize> colour_map{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    bool has_mouse = true;
    int char_width = kDefaultCharWidth;
    int line_height = kDefaultLineHeight;
    std::shared_ptr<const Font> start_font;
    MachineBuffer font_file;
};

ScreenInfo& state() {
    return machine_local<ScreenInfo>();
}

}  // namespace

void ui_screen_setup(const UiRect& screen, int highest_colour, bool has_mouse) {
    ScreenInfo& info = state();
    info.rect = screen;
    info.colours = highest_colour + 1;
    // Colours the screen lacks fall back to its highest one: with a highest colour of 3, the map
    // runs 0, 1, 2, 3, 3 and so on.
    for (int i = 0; i < kMapSize; ++i) info.colour_map[i] = std::min(i, highest_colour);
    info.has_mouse = has_mouse;
}

void ui_select_font(std::shared_ptr<const Font> font) {
    if (!font) return;
    // The cell is read before the pointer is moved into the port.
    state().char_width = font->width();
    state().line_height = font->height();
    gfx_port().font = std::move(font);
}

void ui_keep_start_font(MachineBuffer buffer) {
    state().start_font = gfx_port().font;
    // An empty buffer leaves a font file kept earlier in place.
    if (!buffer.empty()) state().font_file = std::move(buffer);
}

void ui_select_start_font() {
    if (state().start_font) ui_select_font(state().start_font);
}

// Drops the fonts but leaves the cell, so layouts still have metrics.
void ui_forget_fonts() {
    state().start_font.reset();
    state().font_file = {};
    gfx_port().font.reset();
}

UiRect ui_screen_rect() {
    return state().rect;
}

int ui_screen_colours() {
    return state().colours;
}

int ui_map_colour(int colour) {
    // An index outside 0 to 15 gives the highest colour.
    return colour >= 0 && colour < kMapSize ? state().colour_map[colour] : state().colours - 1;
}

bool ui_has_mouse() {
    return state().has_mouse;
}

int ui_char_width() {
    return state().char_width;
}

int ui_line_height() {
    return state().line_height;
}

int ui_scrollbar_thickness() {
    return ui_line_height() + ui_char_width();
}

}  // namespace kestrel
