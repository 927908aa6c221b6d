// Recording a stretch of the source onto a track, in two presses.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

// Makes the time a cut, splitting the event there, and gives the event before it: kNoEvent at the start, and
// the last event beyond the end.
EventIndex edl_event_ending_at(EdlChains& edl, TimeCode time, int track);

// Links a cut to `length` frames of the reel in at that time, splitting the event there, and gives it.
// Later events keep their times until edl_rebuild_record_times.
//
//     |-----a-----|--b--|   ->   |--a--|==new==|--a--|--b--|
EventIndex edl_insert_event(EdlChains& edl, TimeCode time, TimeCode source_in, int32_t length, int track,
                            int reel);
// kNoEvent when the range is empty.
EventIndex edl_insert_black(EdlChains& edl, TimeCode from, TimeCode to, int track);
// Lengthens a track that ends before the time with black; kNoEvent when it does not.
EventIndex edl_pad_with_black(EdlChains& edl, TimeCode time, int track);
// The same for video and audio 1.
void edl_fill_black_to(EdlChains& edl, TimeCode time);

// Where new material goes: the record cursor, except that a cursor on the EDL's last frame means its end.
TimeCode edl_placing_point(const EditState& state);

enum class RecordResult { Done = 0, NothingRecorded = 2, BeforeStart = 3, EdlFull = 4, Failed = 5 };

// One press on one track. The first marks source and record cursor, and pads the track up to the cursor.
// The second inserts or overwrites, and sets the changes flag. Either leaves the event that it made in
// last_recorded_event. The caller shifts the mix, joins and backs up once all its tracks are done, and uses
// an EditTransaction to keep them together.
RecordResult edl_record_on_track(EditState& state, TimeCode source_position, int track);

// The stretch that a second press records. Marked backwards, an overwrite ends at the record point.
struct RecordSpan {
    TimeCode source_in = 0;
    TimeCode record_in = 0;
    int32_t length = 0;
    bool ends_at_mark = false;
};
RecordSpan edl_marked_span(const EditState& state, TimeCode source_position, int track);

}  // namespace kestrel
