// What the workstation's monitors show, as colour pictures for the window and for screen shots.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/screen.h"

namespace kestrel {

// kScreenWidth x kScreenHeight pixels of 0xAARRGGBB.
using MonitorImage = std::vector<std::uint32_t>;

enum class Monitor { Vga, Video };
// The monitors on the desk, from left to right.
std::vector<Monitor> studio_monitors();
// The VGA screen comes with its pointer; in the one-monitor set-up the video shows through it.
MonitorImage studio_monitor_image(Monitor monitor);

// The video monitor's picture at the board's own size, for a window that scales it itself.
struct VideoPicture {
    int width = 0;
    int height = 0;
    MonitorImage pixels;  // width x height, as above
};
VideoPicture studio_video_picture();

// One of the build's fonts, by file name.
std::optional<Font> studio_font(std::string_view name);
inline constexpr std::string_view kScreenFontName = "LG_FONT.ISS";

}  // namespace kestrel
