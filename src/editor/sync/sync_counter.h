// The two counters under the time line that tell how far two audio tracks are out of step with the video,
// including what an edit under way would leave.
#pragma once

#include <array>
#include <string>

#include "editor/state.h"

namespace kestrel {

// The audio tracks counted: the first two whose buttons are on, filled up from track 1. A slot beyond
// track 6 counts nothing and holds 0.
std::array<int, 2> ed_sync_tracks(const EditState& state);

// By how many frames the video is longer than the audio track or, eventwise, how far the audio under the
// cursor is displaced in the same reel; 0 when there is nothing to compare.
int32_t ed_sync_offset(const EditorState& state, int track);

// The offset that the lift being marked, the open record event or the trim under way will leave.
int32_t ed_sync_adjust_lift(const EditorState& state, int track, int32_t offset);
int32_t ed_sync_adjust_record(const EditorState& state, int track, int32_t offset);
int32_t ed_sync_adjust_trim(const EditorState& state, int track, int32_t offset);
int32_t ed_sync_pending_offset(const EditorState& state, int track, int32_t offset);

// "Sync 1: -0:12"; empty for an offset of 0, which leaves the counter blank.
std::string ed_sync_text(int track, int32_t offset, int rate);

// One counter, with what the edit under way would leave.
void ed_sync_counter_box(int slot, int track, int32_t offset);
// Redraws both counters.
void ed_sync_counter_draw();

}  // namespace kestrel
