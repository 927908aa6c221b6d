// The engine's streams for a play of the EDL: one play event for each EDL event, with its file, its kind and
// its levels, and black or silence where a track ends before the EDL does.
#pragma once

#include "editor/state.h"

namespace kestrel {

constexpr uint16_t kFirstOverlayEvent = 1900;

// Fills the eight streams up to `end`. The file positions of each event are cached in it.
void ed_build_play_events(EditorState& state, uint32_t end);

}  // namespace kestrel
