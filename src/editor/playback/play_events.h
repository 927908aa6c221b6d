// The engine's streams for a play of the EDL: one play event for each EDL event, with its file, its kind and
// its levels, and black or silence where a track ends before the EDL does.
#pragma once

#include "editor/state.h"

namespace kestrel {

constexpr uint16_t kFirstOverlayEvent = 1900;

// Fills the eight streams up to `end`. The file positions of each event are cached in it.
void ed_build_play_events(EditorState& state, uint32_t end);

constexpr uint16_t kFirstSplitSourceEvent = 2990;

// Cuts the video of a reel that was assembled from tapes into one event for each stretch of its reel EDL, so
// that the time code shown is the tapes'. The stream's other events stay as rtv_build_file_events made them.
// False, leaving the stream alone, when the reel has no EDL.
bool ed_split_source_at_tapes(EditorState& state, int reel, uint32_t end);

}  // namespace kestrel
