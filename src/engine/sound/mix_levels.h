// The levels that a channel's mix points give at a frame.
#pragma once

#include <cstdint>
#include <span>

#include "engine/play_settings.h"

namespace kestrel {

struct StereoLevels {
    int left = kUnityGain;
    int right = kUnityGain;
    bool operator==(const StereoLevels&) const = default;
};

// Before the first point its levels hold, and so do the last point's after it.
StereoLevels rtv_mix_level_at(std::span<const MixPoint> points, uint32_t frame);

// Levels in percent: a sound file's own, as the catalogue keeps them, or the editor's master levels.
struct PercentLevels {
    int left = 100;
    int right = 100;
    bool operator==(const PercentLevels&) const = default;
};

// The levels at which an audio track (1-6) plays a sound file: the file's own under the master levels.
// With mixing off a side of a stereo pair keeps to its own side, odd tracks left and even tracks right,
// while a mono file plays on both.
PercentLevels rtv_track_levels(PercentLevels file, PercentLevels master, bool mono_file, int track,
                               bool mixing);

// The gain of a channel on the board: its level in percent of the mix's gain at the frame. The level is
// kept in a byte, so it stops at 255.
int rtv_channel_gain(int level_percent, int mix_gain);

}  // namespace kestrel
