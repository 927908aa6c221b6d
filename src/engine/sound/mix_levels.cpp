#include "engine/sound/mix_levels.h"

namespace kestrel {

StereoLevels rtv_mix_level_at(std::span<const MixPoint> points, uint32_t frame) {
    if (points.empty()) return {};
    const auto next = std::partition_point(points.begin(), points.end(),
                                           [&](const MixPoint& point) { return point.frame() <= frame; });
    if (next == points.begin()) return {next->left, next->right};

    const MixPoint& point = *std::prev(next);
    if (!point.is_ramp() || next == points.end()) return {point.left, point.right};
    const int64_t gone = frame - point.frame();
    const int64_t length = next->frame() - point.frame();
    const auto between = [&](int from, int to) {
        return from + static_cast<int>(gone * (to - from) / length);
    };
    return {between(point.left, next->left), between(point.right, next->right)};
}

}  // namespace kestrel
