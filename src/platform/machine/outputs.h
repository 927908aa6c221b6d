// The video monitor and the speakers. The board writes them; the window and test drivers read them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrel {

inline constexpr int kMonitorMaxWidth = 1024;
inline constexpr int kMonitorMaxHeight = 640;

// One plane of a picture, wherever it lies; `pixels` starts at its top left.
struct PlaneView {
    std::span<const std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Shows a picture until the next one. Planes are Y, Cb and Cr in video range (BT.601), each of any size: all
// are stretched over the whole 4:3 screen. A plane that is too large or passes its span blanks the monitor.
void machine_show_picture(const PlaneView& y, const PlaneView& cb, const PlaneView& cr);
void machine_blank_monitor();

struct MonitorPlane {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The pixel at (x, y) when the plane is stretched over a screen of the given size.
    std::uint8_t sample(int x, int y, int screen_width, int screen_height) const {
        return pixels[static_cast<std::size_t>(y * height / screen_height * width +
                                               x * width / screen_width)];
    }
};

struct MonitorPicture {
    MonitorPlane y, cb, cr;  // one black pixel each while the monitor is blank
};

MonitorPicture machine_monitor_picture();
// Changes whenever a picture is shown.
std::uint32_t machine_monitor_serial();

inline constexpr int kSpeakerRate = 22050;

struct StereoSample {
    std::int16_t left = 0;
    std::int16_t right = 0;
};

// Samples are numbered along the machine's clock. This is the number of the first one of the current field.
std::int64_t machine_sample_clock();
// Queues sound behind what is already queued, or from now when that has run out. Keep under a second ahead.
void machine_play_samples(std::span<const StereoSample> samples);
// What the speakers play from sample number `first` on; the last two seconds are kept. Gaps are silence.
void machine_read_speakers(std::int64_t first, std::span<StereoSample> samples);

}  // namespace kestrel
