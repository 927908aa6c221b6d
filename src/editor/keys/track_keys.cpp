/*
 * Decides what a track key means, whether the track buttons may change, and where one cursor
 * belongs when the other moves. The two following functions are inverses around the in points of
 * the first open track, except that the record time is clamped.
 */
#include "editor/keys/track_keys.h"

#include <algorithm>

#include "base/text.h"
#include "job/messages.h"

namespace kestrel {

bool ed_mode_switch_allowed(const EditState& state) {
    return !edl_record_is_open(state) && !state.lift_pending && !state.move_block_held;
}

std::optional<int> ed_track_of_key(int key, int audio_channels) {
    // Higher bits of the key code are dropped before the comparison.
    const char upper = to_upper(static_cast<char>(key & 0xff));
    if (upper == 'O') return kOverlayTrack;
    if (upper == 'V') return kVideoTrack;
    if (upper >= '1' && upper <= '6') {
        const int track = upper - '0';
        if (track <= audio_channels) return track;
    }
    return std::nullopt;
}

bool ed_flip_track_button(EditState& state, int track) {
    if (!ed_mode_switch_allowed(state)) {
        job_message("Cannot Switch Modes", "Record Event or Lift in Progress");
        return false;
    }
    state.record_enable[track] = !state.record_enable[track];
    return true;
}

std::optional<TimeCode> ed_record_time_following_source(const EditState& state, TimeCode edl_end) {
    const std::optional<int> track = ed_first_open_track(state);
    if (!state.follow_source || !track) return std::nullopt;
    // With in points 100 (source) and 500 (record), source position 130 gives record time 530.
    const TimeCode time =
        state.source_position - state.record_source_in[*track] + state.record_record_in[*track];
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    return std::clamp(time, TimeCode{0}, std::max(TimeCode{0}, edl_end));
}

std::optional<TimeCode> ed_source_position_following_record(const EditState& state) {
    const std::optional<int> track = ed_first_open_track(state);
    if (!state.follow_source || !track) return std::nullopt;
    return state.record_cursor - state.record_record_in[*track] + state.record_source_in[*track];
}

}  // namespace kestrel
