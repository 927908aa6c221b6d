// What the workstation's monitors show, as colour pictures for the window and for screen shots.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/screen.h"
#include "platform/machine/outputs.h"

namespace kestrel {

// kScreenWidth x kScreenHeight pixels of 0xAARRGGBB.
using MonitorImage = std::vector<std::uint32_t>;

enum class Monitor { Vga, Video };
// The monitors on the desk, from left to right.
std::vector<Monitor> studio_monitors();
// The VGA screen comes with its pointer; in the one-monitor set-up the video shows through it.
MonitorImage studio_monitor_image(Monitor monitor);

// The video monitor's planes at the board's own size, its colour at half that size across and down, for a
// window that converts and scales them itself.
struct VideoPlanes {
    MonitorPlane y, cb, cr;
};
VideoPlanes studio_video_planes();

// One of the build's fonts, by file name.
std::optional<Font> studio_font(std::string_view name);
inline constexpr std::string_view kScreenFontName = "LG_FONT.ISS";

}  // namespace kestrel
