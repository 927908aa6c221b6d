/*
 * Works out how loud a sound plays, in whole numbers with fractions cut off: the mix gain at a
 * frame comes from the points around it, and percentages of file, master and event scale the
 * result.
 */
#include "engine/sound/mix_levels.h"

#include <algorithm>

namespace kestrel {
namespace {

constexpr int kFullLevel = 100;
constexpr int kHighestByteLevel = 255;

}  // namespace

StereoLevels rtv_mix_level_at(std::span<const MixPoint> points, uint32_t frame) {
    if (points.empty()) return {};
    const auto next = std::partition_point(points.begin(), points.end(),
                                           [&](const MixPoint& point) { return point.frame() <= frame; });
    if (next == points.begin()) return {next->left, next->right};

    const MixPoint& point = *std::prev(next);
    // A ramp bit on the last point has nothing to run towards, so its levels hold.
    if (!point.is_ramp() || next == points.end()) return {point.left, point.right};
    // The frame lies before next, so length is at least 1. From 0 at frame 100 to 50 at frame 200,
    // frame 150 gives 50 * 50 / 100 = 25.
    const int64_t gone = frame - point.frame();
    const int64_t length = next->frame() - point.frame();
    const auto between = [&](int from, int to) {
        return from + static_cast<int>(gone * (to - from) / length);
    };
    return {between(point.left, next->left), between(point.right, next->right)};
}

PercentLevels rtv_track_levels(PercentLevels file, PercentLevels master, bool mono_file, int track,
                               bool mixing) {
    PercentLevels levels{master.left * file.left / kFullLevel, master.right * file.right / kFullLevel};
    if (mixing || mono_file) return levels;
    if (track % 2 == 1)
        levels.right = 0;
    else
        levels.left = 0;
    return levels;
}

int rtv_channel_gain(int level_percent, int mix_gain) {
    // The byte holds at most 255: a louder master or file level is held there rather than wrapping round.
    return std::clamp(level_percent, 0, kHighestByteLevel) * std::max(mix_gain, 0) / kFullLevel;
}

}  // namespace kestrel
