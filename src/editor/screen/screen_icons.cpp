#include "editor/screen/screen_icons.h"

#include <array>
#include <vector>

#include "base/text.h"
#include "dialogs/program_start.h"
#include "editor/screen/controls.h"
#include "editor/screen/layout.h"
#include "editor/state.h"
#include "media/system_block.h"
#include "platform/graphics/image.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"
#include "ui/draw/image_set.h"
#include "ui/draw/paint.h"

namespace kestrel {
namespace {

struct KeptPicture {
    EditorControl control;
    UiRect rect;
    std::vector<uint8_t> image;
};

struct ScreenIcons {
    std::vector<KeptPicture> pictures;
};

ScreenIcons& icons() {
    return machine_local<ScreenIcons>();
}

struct ImageOfControl {
    EditorControl control;
    int image;
};

// The track buttons' images: overlay, video, then audio 1 to 6.
int track_image(int track) {
    return track == kOverlayTrack ? 1 : track + 2;
}

// The transport panels of one monitor: source side 1, 5, 3, 2 and record side 7, 6, 4, 8.
constexpr std::array<ImageOfControl, 8> kPanelImages{{{EditorControl::Source, 1},
                                                      {EditorControl::PlaySource, 5},
                                                      {EditorControl::JogSource, 3},
                                                      {EditorControl::Seek, 2},
                                                      {EditorControl::Record, 7},
                                                      {EditorControl::PlayEdl, 6},
                                                      {EditorControl::JogEdl, 4},
                                                      {EditorControl::Cue, 8}}};

KeptPicture keep(int set, const ImageOfControl& wanted) {
    KeptPicture kept{.control = wanted.control, .rect = ed_control(wanted.control).rect};
    const SavedPort saved;
    gfx_port() = Port{};
    ui_iss_draw_from(set, wanted.image, kept.rect.top_left());
    kept.image.resize(gfx_image_size(kept.rect));
    if (!gfx_read_image(kept.rect, kept.image)) kept.image.clear();
    return kept;
}

// Draws each image once at its control and keeps what the screen then shows.
void keep_set(std::string_view file, const IconFailure& failure, std::span<const ImageOfControl> wanted) {
    const int previous = ui_iss_current();
    const int set = program_load_icons(file, failure);
    gfx_hide_pointer();
    for (const ImageOfControl& image : wanted) {
        if (!ed_control(image.control).rect.empty()) icons().pictures.push_back(keep(set, image));
    }
    gfx_show_pointer();
    ui_iss_free(set);
    if (previous != kNoImageSet) ui_iss_select(previous);
}

}  // namespace

void ed_screen_icons_load() {
    icons().pictures.clear();
    const bool single = ed_single_screen();
    if (single) {
        keep_set("KSSINGLE.ICN", {.heading = "Error: Single Icons", .last_words = "ICON ERR 5"},
                 kPanelImages);
    }
    std::vector<ImageOfControl> tracks;
    for (int track = 0; track < kTrackCount; ++track)
        tracks.push_back({ed_track_button(track), track_image(track)});
    const int channels = single ? 4 : system_block().audio_channels;
    keep_set(format_text("KSMODEC%d.ICN", channels),
             {.heading = "", .message = "Error: Icon not Loaded.", .last_words = "ICON ERR"}, tracks);
}

void ed_screen_icons_draw() {
    const SavedPort saved;
    gfx_port() = Port{};
    for (const KeptPicture& picture : icons().pictures) {
        if (picture.image.empty()) continue;
        gfx_write_image(picture.rect.top_left(), picture.image);
        const ControlRecord& control = ed_control(picture.control);
        if (!control.enabled()) ui_control_grey(control);
    }
}

}  // namespace kestrel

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
