// EDL nnn traced back to the tapes its AVS files were captured from, as the table set URELnnn. Each event is
// followed through the reel EDL of its reel, piece by piece, and on through further reels:
//
//     EDL:           reel 5, source 100..400 at record 0
//     reel 5's EDL:  0..250 tape 12 from 10:00:00:00 | 250..500 tape 14 from 02:00:00:00
//     traced:        tape 12, 10:00:03:10.. at record 0..150 | tape 14, 02:00:00:00.. at record 150..300
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "edl/store/chains.h"

namespace kestrel {

constexpr int kMaxTracedEvents = 1000;

// What the trace reads: the reels that are AVS files (numbers in the destination-tape list) and their EDLs.
struct TraceSources {
    std::vector<int> reels;
    std::vector<char> drop_flags;  // 'D' for a reel captured from drop-frame tape
    std::function<std::vector<EdlEvent>(int reel)> reel_edl;
};

// The traced events in record order; nothing when more than kMaxTracedEvents would be made. A reel EDL that
// does not cover a piece, or that leads back to a reel being traced, leaves it as it is, with a message.
std::optional<std::vector<EdlEvent>> onl_trace_events(const std::vector<EdlEvent>& events,
                                                      const TraceSources& sources, bool single_level,
                                                      int rate);

// Writes URELnnn; false, with no such table, when the tape list or the EDL could not be read or the
// trace made too many events.
bool onl_trace_edl(int edl_number, bool single_level);

}  // namespace kestrel
