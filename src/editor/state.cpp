/*
 * Small queries over the editor's shared state, the system block, and the documents or edit states
 * that callers pass in. The state itself is one object handed out by reference, so a change made
 * through it is seen by all who ask later.
 */
#include "editor/state.h"

#include <algorithm>

#include "media/system_block.h"
#include "platform/machine/state.h"

namespace kestrel {

EditorState& ed_state() {
    return machine_local<EditorState>();
}

bool ed_single_screen() {
    return system_block().single_screen != 0;
}

int ed_frame_rate() {
    return system_block().frame_rate();
}

bool ed_paged_list_is_up() {
    return ed_state().display_type == DisplayType::PagedList;
}

TimeCode ed_edl_end_time(const EdlDocument& document) {
    // The overlays are held apart from the EDL's own events and may run on past them.
    return std::max(edl_end(document.edl), document.overlays.end());
}

TimeCode ed_track_end(const EdlDocument& document, int track) {
    return track == kOverlayTrack ? document.overlays.end() : edl_track_end(document.edl, track);
}

bool ed_lift_in_progress(const EditState& state) {
    return state.lift_pending || state.move_block_held;
}

bool ed_any_track_enabled(const EditState& state) {
    return std::ranges::find(state.record_enable, true) != state.record_enable.end();
}

std::optional<int> ed_first_open_track(const EditState& state) {
    // The lowest number wins: with audio 2 and the overlay track open, the answer is 2.
    for (int track = 0; track < kTrackCount; ++track) {
        if (state.record_open[track]) return track;
    }
    return std::nullopt;
}

}  // namespace kestrel
