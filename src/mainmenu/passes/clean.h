// The passes that tidy a saved EDL before it goes to an on-line edit: joining, pairing, drop-frame record
// times and colour framing. Each works on an EdlChains; the commands load and save the table around them.
#pragma once

#include <functional>

#include "edl/source/reel_cache.h"
#include "edl/store/chains.h"

namespace kestrel {

// Joins neighbours that continue each other, then pairs video and audio 1 that are one shot into Both
// events, and limits transitions. A gap stops it after the joins made so far ("Unclean EDL").
//
//     V  |--7: 100..200--|             ->   B  |--7: 100..200--|
//     A1 |--7: 100..200--|
void onl_check_and_pair(EdlChains& edl);

// Only the pairing: neighbours on the walk of video and audio 1 with the same reel, record in and source
// range, and the same freeze flag, become one Both event.
void onl_pair_both_events(EdlChains& edl);

// Closes each chain up from the start, each event as long as the real frames between its drop-frame
// source labels; Both events stay whole.
void onl_drop_frame_record_times(EdlChains& edl, int rate);

// Moves each event's source one frame later where its parity differs from its record in's. `tape_offset`
// gives the difference between a reel position and the original tape's time code there, or 0.
using TapeOffsetParity = std::function<int(int reel, TimeCode position)>;
void onl_color_frame(EdlChains& edl, const TapeOffsetParity& tape_offset);

// (tape label - reel position) mod 2 at a reel position, -1 to 1. A position at an event's end belongs to
// the next event.
int onl_reel_offset_parity(ReelEdlCache& cache, int reel, TimeCode position);

// Load, pass and save of EDL nnn; false when the table could not be read or saved.
bool onl_clean_edl(int edl_number, bool drop_frame);
bool onl_color_frame_edl(int edl_number);
bool onl_color_frame_to_tapes(int edl_number);

}  // namespace kestrel
