/*
 * Cuts a stretch of record time out of the enabled tracks, their mix and the overlay track.
 * edl_lift_events turns the mark and the cursor into a range and runs the edit inside a
 * transaction, since edl_take_out_range may stop with some tracks already cut. Each track goes
 * through edl_remove_range, which leaves a gap in the times. The rebuild that follows closes the
 * gap, and with follow_source black is then put in its place.
 */
#include "edl/edit/lift.h"

#include <algorithm>
#include <cstdlib>

#include "edl/edit/record.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "job/messages.h"

namespace kestrel {
namespace {

// Three cases: the range lies inside the event, covers one side of it, or covers it whole. With an
// event at 100-200 and a range of 120-150, the split leaves 100-150 at index and 150-200 as a new
// event, and the head is then cut back to 120.
void remove_from_event(EdlChains& edl, EventIndex index, TimeCode start, TimeCode end, int track) {
    const bool keeps_head = edl[index].record_in < start;
    const bool keeps_tail = edl[index].record_out > end;
    if (keeps_head && keeps_tail) edl_split_event(edl, index, end);

    if (keeps_head) {
        edl_set_event_bounds(edl, index, kSameEdge, start);
    } else if (keeps_tail) {
        edl_set_event_bounds(edl, index, end, kSameEdge);
    } else {
        edl_unlink_event(edl, index, track);
    }
}

bool take_out_events(EditState& state, TimeCode start, int32_t length, int track, LastFrame last_frame) {
    const std::optional<int32_t> removed = edl_remove_range(state.edl, start, length, track, last_frame);
    if (!removed) return false;
    // Rebuilding first brings the later events up to start, so the black goes in at the join and
    // pushes them back by the frames removed.
    edl_rebuild_record_times(state.edl);
    if (state.follow_source) {
        edl_insert_black(state.edl, start, start + *removed, track);
        edl_rebuild_record_times(state.edl);
    }
    return true;
}

bool take_out_mix(MixList& list, TimeCode start, int32_t length, bool overwrite) {
    if (!ed_mix_split_at(list, start + length)) return false;
    // Points behind the range move up by its length. When overwriting, the second shift sends them
    // back, because the black keeps the later events at their old times.
    ed_mix_shift_points(list, start, -length);
    if (overwrite) ed_mix_shift_points(list, std::max(start - 1, 0), length);
    ed_mix_tidy(list);
    return true;
}

// The overlay track keeps to the rule of the others, or it would end a frame later than they.
int32_t overlay_range_length(const OverlayList& list, TimeCode start, int32_t length) {
    return start + length == list.end() - 1 ? length + 1 : length;
}

}  // namespace

// For a track ending at 500, an end of 499 becomes 500 with Included and stays 499 with Exact; an
// end of 600 becomes 500 with both.
TimeCode edl_range_end(const EdlChains& edl, TimeCode end, int track, LastFrame last_frame) {
    const TimeCode track_end = edl_track_end(edl, track);
    return last_frame == LastFrame::Included && end == track_end - 1 ? track_end : std::min(end, track_end);
}

std::optional<int32_t> edl_remove_range(EdlChains& edl, TimeCode start, int32_t length, int track,
                                        LastFrame last_frame) {
    const TimeCode end = edl_range_end(edl, start + length, track, last_frame);
    // An empty track, or one that ends before the range, has nothing to give and counts as success
    // with 0 frames. This has to be tested before the record_in of the first event is read.
    if (edl.head[track] == kNoEvent || end <= start) return 0;
    if (start < edl[edl.head[track]].record_in) return std::nullopt;

    for (EventIndex index : edl_track_events(edl, track)) {
        if (edl[index].record_out > start && edl[index].record_in < end) {
            remove_from_event(edl, index, start, end, track);
        }
    }
    return end - start;
}

bool edl_take_out_range(EditState& state, TimeCode start, int32_t length, LastFrame last_frame) {
    const OverlayLift lift = state.follow_source ? OverlayLift::Blacken : OverlayLift::Remove;
    const int32_t overlay_length =
        last_frame == LastFrame::Included ? overlay_range_length(state.overlays, start, length) : length;
    if (state.record_enable[kOverlayTrack] &&
        !ed_overlay_lift_range(state.overlays, start, overlay_length, lift)) {
        return false;
    }
    for (int track : edl_enabled_tracks(state)) {
        if (!take_out_events(state, start, length, track, last_frame)) return false;
        // The video track has no mix to cut.
        if (track != kVideoTrack && !take_out_mix(state.mix[track], start, length, state.follow_source)) {
            return false;
        }
    }
    return edl_check_and_join(state.edl);
}

// The mark may lie on either side of the cursor: mark 300 and cursor 200 give start 200 and length
// 100.
MarkedRange edl_marked_range(const EditState& state) {
    return {std::min(state.lift_mark, state.record_cursor), std::abs(state.record_cursor - state.lift_mark)};
}

bool edl_lift_events(EditState& state) {
    if (!state.lift_pending) {
        state.lift_mark = state.record_cursor;
        return true;
    }
    const MarkedRange range = edl_marked_range(state);
    EditTransaction edit(state);
    // The commit is tried only after the whole range has been taken out; a failure of either
    // restores the state.
    if (!edl_take_out_range(state, range.start, range.length) || !edit.commit()) {
        edit.roll_back();
        job_message("Cannot Lift", "EDL too full");
        return false;
    }
    state.record_cursor = state.lift_mark = range.start;
    edl_undo_backup(state, UndoAction::LiftDelete);
    return true;
}

}  // namespace kestrel
