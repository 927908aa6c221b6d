/*
 * Draws stills on the monitor and turns what the monitor shows into still 0. Drawing gets the
 * still's slot from the still cache and places it over a picture; exporting reads the pixels back
 * from the current display buffer, so the wanted frame has to be on the screen first. Both exports
 * share ed_still_export and differ in the picture they take and in what they do about a failure.
 */
#include "editor/overlay/stills.h"

#include "editor/overlay/still_cache.h"
#include "editor/playback/playback.h"
#include "editor/screen/boxes.h"
#include "editor/state.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/transfer.h"
#include "engine/frame/overlay_path.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/registration.h"
#include "media/still_file.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"

namespace kestrel {
namespace {

constexpr int kWorkBuffer = 2;
constexpr Rgb kWhite{255, 255, 255};
constexpr MediaName kExportedStill{MediaKind::Still, 0};

// Writes the picture at that corner of the shown buffer as still 0, on the drive where that already is.
bool ed_still_export(Point corner) {
    ed_still_cache_reset();
    const Picture picture = dvi_read_picture(dvi_buffer_at(dvi_current_buffer(), corner.x, corner.y));
    const auto still = std::make_unique<StillImageFile>(StillImageFile{picture.y, picture.u, picture.v, {}});
    still->descriptor.set_label("Export Still");

    const int number = kExportedStill.catalog_number();
    const char drive = still_present(0) ? rtv_file_entry(number).drive_letter : system_block().effects_drive;
    const std::string path = kExportedStill.job_path(drive);
    if (!still_save(path, *still)) return false;
    if (ed_fxprep_avs_file(path) == RegisterResult::Registered) return true;
    // A file that could not be registered is taken out of the catalog and deleted, so that no
    // unregistered still 0 stays on the drive.
    catalog_forget_file(number);
    dos_remove(path);
    return false;
}

}  // namespace

void ed_still_show(int buffer, int x, int y, int still, StillBackground background) {
    const Rgb colour = background == StillBackground::White ? kWhite : Rgb{};
    dvi_fill_rect_rgb(kWorkBuffer, 0, 0, kPictureWidth, kPictureHeight, colour);
    // Still 0 is not placed: its cell is the plain background. Elsewhere the background shows
    // wherever the still leaves it uncovered.
    if (still != 0) rtv_place_overlay(kWorkBuffer, 0, 0, ed_still_slot(still), 0, 0);
    dvi_halve_picture(dvi_buffer_at(kWorkBuffer), dvi_buffer_at(buffer, x, y));
}

void ed_overlay_show_at_cursor() {
    const EditorState& state = ed_state();
    const auto index = ed_overlay_event_at(state.overlays, state.record_cursor);
    if (!index) return;
    const OverlayEvent& event = state.overlays.events[*index];
    // Without this test, ed_still_slot() would put its caption for a missing overlay on the
    // picture.
    if (!still_present(event.still)) return;
    // The path is read by frames since the event began: with the cursor at 500 and a start at 470,
    // frame 30 gives the offset.
    const Point offset = rtv_overlay_position(event.path(), state.record_cursor - event.record_in);
    const Point corner = ed_picture_corner(ed_record_display());
    rtv_place_overlay(dvi_current_buffer(), corner.x, corner.y, ed_still_slot(event.still), offset.x,
                      offset.y);
}

void ed_export_source_picture() {
    if (!ed_still_export(ed_picture_corner(ed_source_display()))) {
        ed_message_box("Cannot Export Image", "STIL000.UVI could not be written");
    }
}

void ed_store_work_still() {
    // The export reads the monitor, so the record frame has to be drawn before it.
    ed_show_record_frame(OverlayShown::No);
    // Effects do not depend on it, and report a full disk themselves.
    ed_still_export(ed_picture_corner(ed_record_display()));
}

}  // namespace kestrel
