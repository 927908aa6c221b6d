// When the mouse pointer passes from the VGA screen to the video monitor beside it and back, and what a
// press on the video picture means. Nothing here moves or draws anything.
#pragma once

#include <optional>

#include "ui/geometry.h"

namespace kestrel {

struct MonitorPlacement {
    bool video_on_right = true;
    int offset = 0;  // VGA y = video y + offset
};

constexpr int kVideoPointerRight = 500;
constexpr int kVideoPointerBottom = 464;

// Where the pointer appears on the video picture when it is pushed off the VGA screen's edge there.
std::optional<UiPoint> ed_pointer_enters_video(UiPoint vga, MonitorPlacement placement);
// Where it appears on the VGA screen when it leaves the video picture on that side.
std::optional<UiPoint> ed_pointer_leaves_video(UiPoint video, MonitorPlacement placement);

enum class VideoPress { Nothing, JogSource, JogEdl, OpenSourceList, TrimOutgoing, TrimIncoming };

// Presses on the two halves of the video picture, in trim mode or not.
VideoPress ed_video_press(UiPoint video, bool left_button, bool trimming);

}  // namespace kestrel
