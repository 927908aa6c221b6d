/*
 * Converts the mix's envelopes, track by track, into the engine's lists of points, limiting gains
 * and positions to what a point can hold.
 */
#include "editor/playback/play_mix.h"

#include <algorithm>

namespace kestrel {
namespace {

// A track's list holds far fewer points than the engine's table, so every point goes across.
static_assert(kMaxMixPoints <= 2048);

int16_t engine_gain(int gain) {
    // A bare cast would wrap: 40000 would turn negative instead of stopping at 32767.
    return static_cast<int16_t>(std::clamp(gain, 0, int{INT16_MAX}));
}

MixPoint engine_point(const GainPoint& point) {
    const auto frame = static_cast<uint32_t>(std::max<TimeCode>(point.position, 0));
    // Frame and ramp flag share one word. A negative position is raised to 0 first, as -1 would
    // set every bit, the flag included.
    return {.frame_and_ramp = frame | (point.ramp ? MixPoint::kRampBit : 0),
            .left = engine_gain(point.left),
            .right = engine_gain(point.right)};
}

}  // namespace

MixSettings ed_mix_engine_settings(const AudioMix& mix, int audio_track_count) {
    MixSettings settings{.on = true, .points = {}};
    const auto lists = ed_mix_build_engine_lists(mix, audio_track_count);
    for (std::size_t channel = 0; channel < std::min(lists.size(), settings.points.size()); ++channel) {
        std::ranges::transform(lists[channel], std::back_inserter(settings.points[channel]), engine_point);
    }
    return settings;
}

}  // namespace kestrel
