// The editor's one state: the work and marks that edits share, the settings, and what the screens show.
#pragma once

#include "editor/settings/settings.h"
#include "edl/edit/edit_state.h"
#include "edl/source/reel_cache.h"

namespace kestrel {

// What the video monitor shows, and for two pictures which of them was drawn last.
enum class DisplayType { OnePicture, SourceHalf, RecordHalf, TrimOutgoing, TrimIncoming, PagedList };

struct EditorState : EditState {
    EditorSettings settings;
    PerTrack<bool> stream_enable = {true, true, true, true, true, true, true, true};
    DisplayType display_type = DisplayType::OnePicture;
    ReelEdlCache reel_cache;

    int32_t trim_total = 0;            // by how much the trim in the panel would lengthen its tracks
    bool record_pressed = false;       // since the last play of the source began
    bool record_running = false;       // the record command moves the cursor: leave the screen to it
    bool record_quiet_screen = false;  // one monitor, video at full screen: the time line only notes a redraw
    bool timeline_redraw_pending = false;
    int dialog_depth = 0;         // the event hook stands aside while a dialog runs
    bool screen_covered = false;  // on one monitor, video has taken the whole screen: draw nothing
    bool quit = false;
};

EditorState& ed_state();

// One monitor: the video shows through the edit screen.
bool ed_single_screen();
int ed_frame_rate();
bool ed_paged_list_is_up();

// The end of the longest track, the overlay track included; 0 for an empty EDL.
TimeCode ed_edl_end_time(const EdlDocument& document = ed_state());
TimeCode ed_track_end(const EdlDocument& document, int track);

// A stretch is being marked, or a block waits to be dropped.
bool ed_lift_in_progress(const EditState& state);
bool ed_any_track_enabled(const EditState& state);
// In the order video, audio 1 to 6, overlay.
std::optional<int> ed_first_open_track(const EditState& state);

}  // namespace kestrel
