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

}  // namespace kestrel
