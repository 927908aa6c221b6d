// What the workstation's monitors show, as colour pictures for the window and for screen shots.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/screen.h"

namespace kestrel {

// kScreenWidth x kScreenHeight pixels of 0xAARRGGBB.
using MonitorImage = std::vector<std::uint32_t>;

MonitorImage studio_video_image();
// With the pointer; in the one-monitor set-up the video shows through it.
MonitorImage studio_vga_image();

}  // namespace kestrel
