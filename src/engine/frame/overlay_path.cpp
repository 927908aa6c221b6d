/*
 * Finds where a moving overlay stands on a path of three legs (in, hold, out) from the frame
 * number alone, so nothing is kept between calls.
 */
#include "engine/frame/overlay_path.h"

#include <cstdlib>

namespace kestrel {
namespace {

constexpr int kFarthestX = 251;
constexpr int kFarthestY = 235;

Point along(Point from, Point to, int frame, int frames) {
    // A leg of no length stays at its first point, which also keeps the division below from
    // dividing by zero.
    if (frames <= 0) return from;
    const auto between = [&](int a, int b) {
        // Rounds towards the leg's first point: from 10 to 0 in 4 frames, frame 1 gives 10 + (-10
        // / 4) = 8.
        return a + static_cast<int>(int64_t{frame} * (b - a) / frames);
    };
    return {between(from.x, to.x), between(from.y, to.y)};
}

}  // namespace

Point rtv_overlay_position(const OverlayPath& path, int frame) {
    const Point hold{path.hold_x, path.hold_y};
    if (frame < path.frames_in) return along({path.start_x, path.start_y}, hold, frame, path.frames_in);
    const int leaving = frame - path.frames_in - path.frames_held;
    return leaving < 0 ? hold : along(hold, {path.end_x, path.end_y}, leaving, path.frames_out);
}

bool rtv_overlay_in_view(Point offset) {
    return std::abs(offset.x) <= kFarthestX && std::abs(offset.y) <= kFarthestY;
}

}  // namespace kestrel
