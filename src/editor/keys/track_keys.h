// The rules behind the track buttons and the follow toggle, and the two steps that keep the source and the
// record cursor in step while a record event is open. Nothing here draws.
#pragma once

#include <optional>

#include "editor/state.h"

namespace kestrel {

// Track buttons may change only while nothing is being recorded or lifted.
bool ed_mode_switch_allowed(const EditState& state);

// The track of a track key ('O', 'V', '1' to '6', either case); nothing for other keys and for audio tracks
// beyond the channel count.
std::optional<int> ed_track_of_key(int key, int audio_channels);

// Flips a track button, or reports "Cannot Switch Modes" and changes nothing. Gives whether it flipped.
bool ed_flip_track_button(EditState& state, int track);

// Where the record cursor goes while the source moves, and the source while the cursor moves: nothing when
// `follow_source` is off or no record event is open.
std::optional<TimeCode> ed_record_time_following_source(const EditState& state, TimeCode edl_end);
std::optional<TimeCode> ed_source_position_following_record(const EditState& state);

}  // namespace kestrel
