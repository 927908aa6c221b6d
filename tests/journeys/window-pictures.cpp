// The real window shows what the monitors show: the video monitor's picture as it changes and the VGA screen
// as the programs draw it, each pane kept up to date while only some of them change.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "base/text.h"
#include "console/layout.h"
#include "journeys/first-film-check.h"
#include "journeys/first-film-window.h"
#include "platform/graphics/screen.h"
#include "platform/machine/settings.h"
#include "platform/studio/monitors.h"
#include "support/virtual_display.h"

namespace kestrel {
namespace {

using namespace std::chrono_literals;

// Pictures are compared by the mean colour of blocks of this many pixels of a monitor each way, which the
// window's smooth scaling keeps.
constexpr int kBlock = 16;
constexpr double kSameBlock = 6;      // levels of a colour channel, for scaling and conversion
constexpr double kChangedBlock = 40;  // a block of a moving picture that shows something else
constexpr double kLitPicture = 40;    // the mean level of a picture that is not black
constexpr int kStillTries = 20;
constexpr auto kCatchUp = 300ms;  // for the window to show what the monitors show

struct Area {
    double left, top, scale;  // on the display
};

// Where the window shows each monitor: the desk is centred in the window at the largest scale that fits.
std::vector<Area> monitor_areas(const VirtualDisplay& display, const std::string& window) {
    const CommandResult geometry = display.xdotool({"getwindowgeometry", "--shell", window});
    int values[4] = {};
    for (const std::string_view line : split_lines(geometry.output)) {
        constexpr std::string_view kNames[] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
        for (int i = 0; i < 4; ++i) {
            if (line.starts_with(kNames[i]))
                values[i] = std::atoi(std::string(line.substr(kNames[i].size())).c_str());
        }
    }
    const int monitors = machine_settings().monitors;
    const double desk_width = monitors * kScreenWidth;
    const double desk_height = kScreenHeight + status_lines(monitors) * kStatusLineHeight;
    const double scale = std::min(values[2] / desk_width, values[3] / desk_height);
    // The desk stands in the middle of the window, on whole pixels.
    const long spare_across = (values[2] - std::lround(desk_width * scale)) / 2;
    const long spare_down = (values[3] - std::lround(desk_height * scale)) / 2;
    const double left = static_cast<double>(values[0] + spare_across);
    const double top = static_cast<double>(values[1] + spare_down);
    std::vector<Area> areas;
    for (int i = 0; i < monitors; ++i) areas.push_back({left + i * kScreenWidth * scale, top, scale});
    return areas;
}

struct Blocks {
    std::vector<double> levels;  // red, green and blue of each block, row after row

    double mean() const {
        double sum = 0;
        for (const double level : levels) sum += level;
        return levels.empty() ? 0 : sum / levels.size();
    }
    // The largest difference of one channel of one block.
    double difference(const Blocks& other) const {
        double largest = 0;
        for (std::size_t i = 0; i < levels.size() && i < other.levels.size(); ++i)
            largest = std::max(largest, std::abs(levels[i] - other.levels[i]));
        return largest;
    }
};

Blocks blocks_of(const MonitorImage& image) {
    Blocks blocks;
    for (int top = 0; top < kScreenHeight; top += kBlock) {
        for (int left = 0; left < kScreenWidth; left += kBlock) {
            double sums[3] = {};
            for (int y = top; y < top + kBlock; ++y) {
                for (int x = left; x < left + kBlock; ++x) {
                    const std::uint32_t pixel = image[y * kScreenWidth + x];
                    for (int c = 0; c < 3; ++c) sums[c] += (pixel >> (16 - 8 * c)) & 0xFF;
                }
            }
            for (const double sum : sums) blocks.levels.push_back(sum / (kBlock * kBlock));
        }
    }
    return blocks;
}

Blocks blocks_of(const std::string& display, const Area& area) {
    Blocks blocks;
    const auto at = [&](double monitor, double origin) {
        return static_cast<int>(std::lround(origin + monitor * area.scale));
    };
    for (int top = 0; top < kScreenHeight; top += kBlock) {
        for (int left = 0; left < kScreenWidth; left += kBlock) {
            double sums[3] = {};
            int count = 0;
            for (int y = at(top, area.top); y < at(top + kBlock, area.top); ++y) {
                for (int x = at(left, area.left); x < at(left + kBlock, area.left); ++x) {
                    const std::size_t pixel = 3 * (static_cast<std::size_t>(y) * VirtualDisplay::kWidth + x);
                    for (int c = 0; c < 3; ++c) sums[c] += static_cast<unsigned char>(display[pixel + c]);
                    ++count;
                }
            }
            for (const double sum : sums) blocks.levels.push_back(sum / std::max(count, 1));
        }
    }
    return blocks;
}

// With two monitors side by side, and with one, where the video shows through the VGA screen.
class WindowPictures : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!display.is_running()) GTEST_SKIP() << display.error();
        window = std::make_unique<WindowPlayer>(display, film.options());
    }

    // The display's pixels, grabbed while the monitors held still for it.
    std::string still_display(MonitorImage& vga, MonitorImage& video) {
        for (int tries = 0; tries < kStillTries; ++tries) {
            vga = studio_monitor_image(Monitor::Vga);
            video = studio_monitor_image(Monitor::Video);
            std::this_thread::sleep_for(kCatchUp);
            std::string pixels = display.pixels();
            if (!pixels.empty() && studio_monitor_image(Monitor::Vga) == vga &&
                studio_monitor_image(Monitor::Video) == video)
                return pixels;
        }
        return "";
    }

    // Each pane of the window shows what its monitor shows.
    void expect_window_shows_the_monitors(std::string_view when) {
        MonitorImage vga, video;
        const std::string pixels = still_display(vga, video);
        ASSERT_FALSE(pixels.empty()) << when << ": the monitors did not hold still";
        const std::vector<Area> areas = monitor_areas(display, display.find_window("Kestrel"));
        const std::vector<Monitor> monitors = studio_monitors();
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            const Blocks expected = blocks_of(monitors[i] == Monitor::Vga ? vga : video);
            EXPECT_LE(blocks_of(pixels, areas[i]).difference(expected), kSameBlock)
                << when << ", the " << (monitors[i] == Monitor::Vga ? "VGA" : "video") << " monitor";
        }
    }

    const VirtualDisplay display;
    FirstFilm film{{{.reel = 4, .frames = 1900, .rate = "30", .time_code = "01:00:00:00"}},
                   StudioSettings{.monitors = GetParam()}};
    std::unique_ptr<WindowPlayer> window;
};

TEST_P(WindowPictures, ThePanesShowTheMonitorsWhileThePictureMovesAndWhenTheScreenChanges) {
    ASSERT_TRUE(window->play("window-pictures-capture"));
    const std::vector<Monitor> monitors = studio_monitors();
    // The pane that shows the video: with one monitor, the VGA pane that it shows through.
    const std::size_t found = std::ranges::find(monitors, Monitor::Video) - monitors.begin();
    const std::size_t video = found < monitors.size() ? found : 0;

    // While the tape runs, the video pane shows a lit picture that moves on.
    const std::vector<Area> areas = monitor_areas(display, display.find_window("Kestrel"));
    const std::string before = display.pixels();
    std::this_thread::sleep_for(500ms);
    const std::string after = display.pixels();
    ASSERT_FALSE(before.empty() || after.empty()) << "the display was not grabbed";
    const Blocks first = blocks_of(before, areas[video]);
    const Blocks later = blocks_of(after, areas[video]);
    EXPECT_GT(first.mean(), kLitPicture) << "the video pane is lit";
    EXPECT_GT(later.mean(), kLitPicture);
    EXPECT_GT(later.difference(first), kChangedBlock) << "the video pane follows the tape";

    ASSERT_TRUE(window->play("window-pictures-stop"));
    expect_window_shows_the_monitors("in capture");

    ASSERT_TRUE(window->play("window-pictures-leave"));
    expect_window_shows_the_monitors("in the main menu, after capture");
    const std::optional<CommandResult> ended = window->quit();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->exit_code, 0) << ended->output;
}

INSTANTIATE_TEST_SUITE_P(Monitors, WindowPictures, testing::Values(2, 1));

}  // namespace
}  // namespace kestrel
