#include "platform/studio/monitors.h"

#include <algorithm>

#include "platform/graphics/outside.h"
#include "platform/machine/outputs.h"
#include "platform/machine/settings.h"
#include "platform/studio/host_file.h"

namespace kestrel {
namespace {

constexpr int kWeightScale = 256;

// A place between two neighbouring samples.
struct Tap {
    int first;
    int second;
    int weight;  // of the second

    int blend(int a, int b) const {
        return (a * (kWeightScale - weight) + b * weight + kWeightScale / 2) / kWeightScale;
    }
};

Tap tap_at(int index, int target_size, int source_size) {
    const int centre = (2 * index + 1) * source_size * kWeightScale / (2 * target_size) - kWeightScale / 2;
    const int position = std::clamp(centre, 0, (source_size - 1) * kWeightScale);
    const int first = position / kWeightScale;
    return {first, std::min(first + 1, source_size - 1), position % kWeightScale};
}

// The plane at another size, interpolated across and then down.
std::vector<std::uint8_t> stretch(const MonitorPlane& plane, int width, int height) {
    if (plane.width == width && plane.height == height) return plane.pixels;
    std::vector<Tap> across(width);
    for (int x = 0; x < width; ++x) across[x] = tap_at(x, width, plane.width);
    std::vector<std::uint8_t> wide(static_cast<std::size_t>(width) * plane.height);
    for (int y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.pixels.data() + y * plane.width;
        std::uint8_t* out = wide.data() + y * width;
        for (int x = 0; x < width; ++x) {
            out[x] = static_cast<std::uint8_t>(across[x].blend(row[across[x].first], row[across[x].second]));
        }
    }
    if (plane.height == height) return wide;
    std::vector<std::uint8_t> full(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const Tap tap = tap_at(y, height, plane.height);
        const std::uint8_t* above = wide.data() + tap.first * width;
        const std::uint8_t* below = wide.data() + tap.second * width;
        std::uint8_t* row = full.data() + y * width;
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(tap.blend(above[x], below[x]));
    }
    return full;
}

// Video-range BT.601, with factors in 1024ths.
std::uint32_t to_rgb(int y, int cb, int cr) {
    const int light = 1192 * (y - 16) + 512;
    const auto channel = [light](int offset) {
        return static_cast<std::uint32_t>(std::clamp((light + offset) / 1024, 0, 255));
    };
    const int blue_difference = cb - 128;
    const int red_difference = cr - 128;
    return 0xFF000000 | channel(1634 * red_difference) << 16 |
           channel(-401 * blue_difference - 832 * red_difference) << 8 | channel(2066 * blue_difference);
}

MonitorImage video_image(const MonitorPicture& picture, int width, int height) {
    const std::vector<std::uint8_t> y = stretch(picture.y, width, height);
    const std::vector<std::uint8_t> cb = stretch(picture.cb, width, height);
    const std::vector<std::uint8_t> cr = stretch(picture.cr, width, height);
    MonitorImage image(y.size());
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = to_rgb(y[i], cb[i], cr[i]);
    return image;
}

MonitorImage video_image() {
    return video_image(machine_monitor_picture(), kScreenWidth, kScreenHeight);
}

MonitorImage vga_image() {
    MonitorImage image(kScreenWidth * kScreenHeight);
    gfx_compose_screen(image, machine_settings().monitors == 1 ? video_image() : MonitorImage{});
    return image;
}

}  // namespace

std::vector<Monitor> studio_monitors() {
    if (machine_settings().monitors == 1) return {Monitor::Vga};
    if (machine_settings().video_monitor_on_right) return {Monitor::Vga, Monitor::Video};
    return {Monitor::Video, Monitor::Vga};
}

MonitorImage studio_monitor_image(Monitor monitor) {
    return monitor == Monitor::Vga ? vga_image() : video_image();
}

VideoPlanes studio_video_planes() {
    MonitorPicture picture = machine_monitor_picture();
    const int width = (picture.y.width + 1) / 2;
    const int height = (picture.y.height + 1) / 2;
    const auto halved = [&](const MonitorPlane& plane) {
        return MonitorPlane{width, height, stretch(plane, width, height)};
    };
    return {std::move(picture.y), halved(picture.cb), halved(picture.cr)};
}

std::optional<Font> studio_font(std::string_view name) {
    const std::string file = host_read_file(std::filesystem::path(machine_share_path()) / name).value_or("");
    return Font::parse(Bytes(file.begin(), file.end()));
}

}  // namespace kestrel
