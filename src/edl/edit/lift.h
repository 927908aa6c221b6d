// Deleting a stretch of record time.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

// The cursor cannot always be put behind the last frame, so a range that stops on it may take it along.
enum class LastFrame { Included, Exact };

// The end of a range on one track: never beyond the track's own.
TimeCode edl_range_end(const EdlChains& edl, TimeCode end, int track, LastFrame last_frame);

// Removes a range from one track; later events keep their times until edl_rebuild_record_times.
// Gives the number of frames removed, or nothing when the range starts before the track's first event.
//
//     |--a--[--|--b--|--]--c--|   ->   |--a--|          |--c--|
std::optional<int32_t> edl_remove_range(EdlChains& edl, TimeCode start, int32_t length, int track,
                                        LastFrame last_frame = LastFrame::Included);

// Takes a range out of the enabled tracks and their mix, and the overlay track when that is enabled. Later
// material closes up or, when overwriting, black takes the range's place. Part of a larger edit: it may
// fail half-way.
bool edl_take_out_range(EditState& state, TimeCode start, int32_t length,
                        LastFrame last_frame = LastFrame::Included);

// The stretch between lift_mark and the record cursor.
struct MarkedRange {
    TimeCode start = 0;
    int32_t length = 0;

    TimeCode end() const { return start + length; }
};
MarkedRange edl_marked_range(const EditState& state);

// One press. Without lift_pending it sets lift_mark. With it, it deletes the stretch between mark and
// cursor and backs up, or reports why not and changes nothing.
bool edl_lift_events(EditState& state);

}  // namespace kestrel
