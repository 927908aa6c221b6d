/*
 * Turns the machine's monitor picture into RGB images, or into one packed buffer of Y, Cb and Cr.
 * Both ways share one stretching step, which interpolates a plane through Taps. The RGB way brings
 * all three planes to screen size and converts pixel by pixel; the packed way copies Y as it is
 * and stretches only the colour planes. The settings decide which monitors there are and whether
 * the video is composed into the VGA screen.
 */
#include "platform/studio/monitors.h"

#include <algorithm>
#include <span>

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

    // Unsigned, so that the division is a shift.
    std::uint8_t blend(unsigned a, unsigned b) const {
        // Adding half the scale rounds to nearest: a = 100, b = 200 and weight 64 give (19200 +
        // 12800 + 128) / 256 = 125.
        constexpr unsigned kScale = kWeightScale;
        const auto share = static_cast<unsigned>(weight);
        return static_cast<std::uint8_t>((a * (kScale - share) + b * share + kScale / 2) / kScale);
    }
};

// Lines up the centres of target and source samples, in 256ths of a source sample. Stretching 2
// samples to 4, index 1 gives 3 * 2 * 256 / 8 - 128 = 64: sample 0 with weight 64 for sample 1.
// Index 0 gives -64 and is clamped to 0; index 3 gives 320 and is clamped to 256, where both taps
// are sample 1. The edges thus repeat and no tap lies outside the plane.
Tap tap_at(int index, int target_size, int source_size) {
    const int centre = (2 * index + 1) * source_size * kWeightScale / (2 * target_size) - kWeightScale / 2;
    const int position = std::clamp(centre, 0, (source_size - 1) * kWeightScale);
    const int first = position / kWeightScale;
    return {first, std::min(first + 1, source_size - 1), position % kWeightScale};
}

// The plane stretched over `width` x `height` samples at `out`, interpolated across and then down.
void stretch_into(const MonitorPlane& plane, int width, int height, std::span<std::uint8_t> out) {
    std::vector<std::uint8_t> wide;
    const std::uint8_t* rows = plane.pixels.data();
    // With equal widths the second pass reads the plane's own pixels, and no intermediate copy is
    // made.
    if (plane.width != width) {
        std::vector<Tap> across(width);
        for (int x = 0; x < width; ++x) across[x] = tap_at(x, width, plane.width);
        wide.resize(static_cast<std::size_t>(width) * plane.height);
        for (int y = 0; y < plane.height; ++y) {
            const std::uint8_t* row = plane.pixels.data() + y * plane.width;
            std::uint8_t* to = wide.data() + y * width;
            for (int x = 0; x < width; ++x) {
                to[x] = across[x].blend(row[across[x].first], row[across[x].second]);
            }
        }
        rows = wide.data();
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* to = out.data() + y * width;
        if (plane.height == height) {
            std::copy_n(rows + y * width, width, to);
            continue;
        }
        const Tap tap = tap_at(y, height, plane.height);
        const std::uint8_t* above = rows + tap.first * width;
        const std::uint8_t* below = rows + tap.second * width;
        for (int x = 0; x < width; ++x) to[x] = tap.blend(above[x], below[x]);
    }
}

std::vector<std::uint8_t> stretch(const MonitorPlane& plane, int width, int height) {
    if (plane.width == width && plane.height == height) return plane.pixels;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height);
    stretch_into(plane, width, height, out);
    return out;
}

// Video-range BT.601, with factors in 1024ths.
std::uint32_t to_rgb(int y, int cb, int cr) {
    // 16 is black and 235 is white: 1192 * 219 + 512 = 261560, and / 1024 gives 255. The 512
    // rounds the result, and the clamp takes care of values outside that range.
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
    // With more than one monitor an empty image is passed, which spares the stretching and
    // conversion.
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
    const MonitorPicture picture = machine_monitor_picture();
    VideoPlanes planes = {.width = picture.y.width, .height = picture.y.height};
    // This is also where the Cb plane starts, so it has to equal width * height, the offset that
    // VideoPlanes::cb() works out.
    const std::size_t luma = picture.y.pixels.size();
    const std::size_t chroma = static_cast<std::size_t>(planes.chroma_width()) * planes.chroma_height();
    planes.bytes.reserve(luma + 2 * chroma);
    planes.bytes.assign(picture.y.pixels.begin(), picture.y.pixels.end());
    planes.bytes.resize(luma + 2 * chroma);
    // Taken after the last resize, because a resize may move the bytes that the span points to.
    const std::span<std::uint8_t> bytes(planes.bytes);
    stretch_into(picture.cb, planes.chroma_width(), planes.chroma_height(), bytes.subspan(luma, chroma));
    stretch_into(picture.cr, planes.chroma_width(), planes.chroma_height(), bytes.subspan(luma + chroma));
    return planes;
}

std::optional<Font> studio_font(std::string_view name) {
    const std::string file = host_read_file(std::filesystem::path(machine_share_path()) / name).value_or("");
    // A file that cannot be read reaches the parser as no bytes, so the parser alone decides the
    // result.
    return Font::parse(Bytes(file.begin(), file.end()));
}

}  // namespace kestrel
