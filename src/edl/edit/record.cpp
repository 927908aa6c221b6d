/*
 * Records source material on a track with two presses and supplies the insertion and black-filling
 * helpers that the other edits build on. The first press stores the marks in the state, and the
 * second turns them into a span, clears its place when overwriting and inserts the event. New
 * events are linked behind the one that ends at the wanted time, and edl_rebuild_record_times must
 * then run to move the later ones.
 */
#include "edl/edit/record.h"

#include <algorithm>
#include <cstdlib>

#include "edl/edit/lift.h"
#include "edl/store/normalise.h"

namespace kestrel {
namespace {

RecordResult mark_in_point(EditState& state, TimeCode source_position, int track) {
    const TimeCode record_in = edl_placing_point(state);
    if (record_in < state.edl.start) return RecordResult::BeforeStart;

    // A still source leaves black on the track.
    const bool black = state.source_is_still || state.record_black[track];
    state.record_open[track] = true;
    state.record_reel[track] = black ? kBlackRoll : state.current_source;
    state.record_source_in[track] = source_position;
    state.record_record_in[track] = record_in;
    // Padding at the first press already brings the track up to the mark. The result is kNoEvent
    // when the track reached that far.
    state.last_recorded_event = edl_pad_with_black(state.edl, record_in, track);
    return RecordResult::Done;
}

RecordResult record_marked_span(EditState& state, TimeCode source_position, int track) {
    // The mark is closed whatever follows, so after a failure the next press marks a new in point.
    state.record_open[track] = false;
    const RecordSpan span = edl_marked_span(state, source_position, track);
    if (span.length == 0) return RecordResult::NothingRecorded;

    EdlChains& edl = state.edl;
    // The span's length is exact: the last-frame rule is for ranges that the cursor marks.
    if (state.follow_source) {
        if (!edl_remove_range(edl, span.record_in, span.length, track, LastFrame::Exact)) {
            return RecordResult::Failed;
        }
        edl_rebuild_record_times(edl);
    }
    // The first press padded the track, unless the EDL has been replaced since.
    edl_pad_with_black(edl, span.record_in, track);
    state.last_recorded_event =
        edl_insert_event(edl, span.record_in, span.source_in, span.length, track, state.record_reel[track]);
    edl_rebuild_record_times(edl);
    state.changes_made = true;
    return RecordResult::Done;
}

}  // namespace

// Finds the event behind which something new at this time has to be linked. Inside an event it
// makes a cut: 100-200 asked for 150 becomes 100-150 and 150-200, and the first half is returned.
// At the start of the track's first event there is none before it, and the result is kNoEvent.
EventIndex edl_event_ending_at(EdlChains& edl, TimeCode time, int track) {
    if (time >= edl_track_end(edl, track)) return edl.tail[track];
    const EventIndex index = edl_event_at(edl, time, track);
    if (index == kNoEvent) return kNoEvent;
    if (edl[index].record_in == time) return edl.prev(index, track);
    edl_split_event(edl, index, time);
    return index;
}

EventIndex edl_insert_event(EdlChains& edl, TimeCode time, TimeCode source_in, int32_t length, int track,
                            int reel) {
    const EventIndex after = edl_event_ending_at(edl, time, track);
    return edl_new_event(edl, edl_cut_event(track, reel, source_in, time, length), after);
}

// An empty or backward stretch inserts nothing, so callers need not compare the times themselves.
EventIndex edl_insert_black(EdlChains& edl, TimeCode from, TimeCode to, int track) {
    return to > from ? edl_insert_event(edl, from, kBlackSourceIn, to - from, track, kBlackRoll) : kNoEvent;
}

EventIndex edl_pad_with_black(EdlChains& edl, TimeCode time, int track) {
    return edl_insert_black(edl, edl_track_end(edl, track), time, track);
}

// Only video and the first audio track are filled; other audio tracks may end earlier.
void edl_fill_black_to(EdlChains& edl, TimeCode time) {
    for (int track : {kVideoTrack, kFirstAudioTrack}) edl_pad_with_black(edl, time, track);
}

// A cursor on the last frame means the place behind it: with an end of 500, 499 gives 500. An
// empty EDL has no last frame, so the cursor counts as it stands.
TimeCode edl_placing_point(const EditState& state) {
    const TimeCode end = edl_end(state.edl);
    return !edl_is_empty(state.edl) && state.record_cursor == end - 1 ? end : state.record_cursor;
}

RecordResult edl_record_on_track(EditState& state, TimeCode source_position, int track) {
    state.last_recorded_event = kNoEvent;
    if (track > state.edl.audio_track_count) return RecordResult::NothingRecorded;
    // Both presses need room, as the first may already add black.
    if (!edl_room_for_event(state.edl)) return RecordResult::EdlFull;
    return state.record_open[track] ? record_marked_span(state, source_position, track)
                                    : mark_in_point(state, source_position, track);
}

RecordSpan edl_marked_span(const EditState& state, TimeCode source_position, int track) {
    const TimeCode source_mark = state.record_source_in[track];
    const TimeCode record_mark = state.record_record_in[track];
    // The source may be marked in either direction. With follow_source, going backwards from
    // source 1000 to 950 with a record mark of 200 gives 50 frames at 150-200, ending at the mark.
    // When inserting, the same marks give 50 frames from 200 on.
    RecordSpan span{.source_in = std::min(source_mark, source_position),
                    .record_in = record_mark,
                    .length = std::abs(source_position - source_mark),
                    .ends_at_mark = state.follow_source && source_position < source_mark};
    if (span.ends_at_mark) {
        span.length = std::min(span.length, record_mark - state.edl.start);
        span.record_in = record_mark - span.length;
    }
    return span;
}

}  // namespace kestrel
