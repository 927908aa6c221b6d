/*
 * Loading draws each icon set on the live screen at its controls' rectangles, reads those pixels
 * back into memory and frees the set; drawing afterwards only writes the kept pixels. Both entry
 * points share one list of pictures, so a draw before the first load shows nothing. The controls
 * must have their rectangles before loading, as these decide where an image is drawn and which
 * pixels are kept.
 */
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
    // Video is track 0 and gives image 2, audio 6 is track 6 and gives image 8; the overlay track
    // comes last by number but has the first image.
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
    // Drawing and reading back both run under a default port, so that settings left by the caller
    // do not affect the kept pixels.
    const SavedPort saved;
    gfx_port() = Port{};
    ui_iss_draw_from(set, wanted.image, kept.rect.top_left());
    kept.image.resize(gfx_image_size(kept.rect));
    // An empty image marks a failed read; drawing passes over it, greying included.
    if (!gfx_read_image(kept.rect, kept.image)) kept.image.clear();
    return kept;
}

// Draws each image once at its control and keeps what the screen then shows.
void keep_set(std::string_view file, const IconFailure& failure, std::span<const ImageOfControl> wanted) {
    const int previous = ui_iss_current();
    const int set = program_load_icons(file, failure);
    // The pointer stays hidden until the last picture is read back, or its pixels could be kept as
    // part of a button.
    gfx_hide_pointer();
    for (const ImageOfControl& image : wanted) {
        // Without a rectangle there is nowhere to draw the image and nothing to read back.
        if (!ed_control(image.control).rect.empty()) icons().pictures.push_back(keep(set, image));
    }
    gfx_show_pointer();
    ui_iss_free(set);
    // The set that was current before goes back in place, so callers need not select theirs again.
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
    // One monitor takes KSMODEC4.ICN whatever the system block says; on two, six channels give
    // KSMODEC6.ICN.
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
        // Greying is done on the screen over the fresh picture, never in the kept one, so a
        // control can be enabled again without another load.
        if (!control.enabled()) ui_control_grey(control);
    }
}

}  // namespace kestrel
