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

// The video monitor's picture at the board's own size, for a window that converts and scales it itself: the Y
// plane, then Cb and Cr at half its size across and down (rounded up), each row after row without a gap.
struct VideoPlanes {
    int width = 0;  // of Y
    int height = 0;
    std::vector<std::uint8_t> bytes;

    int chroma_width() const { return (width + 1) / 2; }
    int chroma_height() const { return (height + 1) / 2; }
    const std::uint8_t* y() const { return bytes.data(); }
    const std::uint8_t* cb() const { return y() + static_cast<std::size_t>(width) * height; }
    const std::uint8_t* cr() const {
        return cb() + static_cast<std::size_t>(chroma_width()) * chroma_height();
    }
};
VideoPlanes studio_video_planes();

// One of the build's fonts, by file name.
std::optional<Font> studio_font(std::string_view name);
inline constexpr std::string_view kScreenFontName = "LG_FONT.ISS";

}  // namespace kestrel
