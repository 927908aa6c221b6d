// When the mouse pointer passes from the VGA screen to the video monitor beside it and back, as the editor's
// pictures and the logger's picture wall take it. Nothing here moves or draws anything.
#pragma once

#include <optional>

#include "ui/geometry.h"

namespace kestrel {

struct MonitorPlacement {
    bool video_on_right = true;
    int offset = 0;  // VGA y = video y + offset
};

// Where the system block says the video monitor stands.
MonitorPlacement ui_monitor_placement();

// The pointer's room on the video picture: it enters from the left edge at x = kVideoPointerLeft, from the
// right edge at kVideoPointerRight, and goes no lower than kVideoPointerBottom.
constexpr int kVideoPointerLeft = 2;
constexpr int kVideoPointerRight = 500;
constexpr int kVideoPointerBottom = 464;

// Where the pointer appears on the video picture when it is pushed off the VGA screen's edge there, which it
// can only where the screens overlap vertically.
std::optional<UiPoint> ui_pointer_enters_video(UiPoint vga, MonitorPlacement placement);

// Where the pointer may go back: the editor's pictures let it only where the screens overlap vertically, the
// logger's wall anywhere along its edge (the VGA y is then held to the screen).
enum class VideoExit { WhereScreensOverlap, AlongTheWholeEdge };

// Where it appears on the VGA screen when it leaves the video picture on that side.
std::optional<UiPoint> ui_pointer_leaves_video(UiPoint video, MonitorPlacement placement,
                                               VideoExit exit = VideoExit::WhereScreensOverlap);

}  // namespace kestrel
