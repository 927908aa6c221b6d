// From a frame of a captured reel to the tape's time code and back, through the reel's own EDL.
//
// A reel EDL has the reel's number. Its record times are frames of the reel, and play_in is the tape's
// label at record_in; on a drop-frame tape the event's length is record_out - record_in.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "edl/store/event.h"

namespace kestrel {

struct ReelEdl {
    int reel = 0;
    std::vector<EdlEvent> events;  // in table order; none when the reel has no EDL
    bool drop_frame = false;
};

// The four reel EDLs used last. Assign {} to empty it, as after an EDL was saved.
struct ReelEdlCache {
    struct Slot {
        ReelEdl edl;
        int64_t last_use = 0;
    };
    std::array<Slot, 4> slots;
    int64_t lookups = 0;
};

// Valid until the next lookup.
const ReelEdl& edl_reel_cache_lookup(ReelEdlCache& cache, int reel);

// Up to the reel position `end` (exclusive), the tape's label is the reel position plus `offset`.
struct TapeStretch {
    TimeCode end = 0;
    int32_t offset = 0;
    bool operator==(const TapeStretch&) const = default;
};

// The reel's picture from its start, in stretches that end with each event and each drop-frame minute.
std::vector<TapeStretch> edl_reel_trace_positions(const ReelEdl& edl, int rate);

// The tape's label at a position in the event, and the position of a label; nothing when the event does not
// hold it.
TimeCode edl_tape_label_at(const EdlEvent& event, TimeCode position, bool drop_frame, int rate);
std::optional<TimeCode> edl_reel_position_of(const EdlEvent& event, TimeCode label, bool drop_frame,
                                             int rate);

}  // namespace kestrel
