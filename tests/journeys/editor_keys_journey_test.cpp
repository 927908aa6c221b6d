// The editor's keys and screens on a job with two reels: what each key does where the pointer is, and what
// the screens show after it.
#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/graphics/input.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

struct EditorKeys : testing::Test {
    Journey journey;

    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = 300});
        make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
    }
    void start() { ASSERT_TRUE(journey.start("kinload 1 ks3")); }
    void restart() {
        journey.restart();
        ASSERT_TRUE(dos_change_dir("\\JOB"));
        start();
    }
};

// The pixels of a part of the screen.
std::vector<Colour> screen_area(const Rect& rect) {
    const std::span<const Colour> pixels = gfx_screen_pixels();
    std::vector<Colour> area;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) area.push_back(pixels[y * kScreenWidth + x]);
    return area;
}

// The video stream's switch, and a press on it.
constexpr Rect kVideoSwitch{97, 167, 122, 184};
constexpr std::string_view kPressVideoSwitch = "click 110 176\nmove 300 300\nwait 5\n";
constexpr std::string_view kFlipStreamMuting =
    "key a\nsee \"Stream Muting On\"\nkey S\nkey Esc\ngone \"Stream Muting On\"\nwait 5\n";

// Turned off, " Stream Muting On " greys the switches, which then do nothing, and lets every stream play;
// turned on again, even in a run that started without it, the switches work.
TEST_F(EditorKeys, StreamMutingEnablesTheSwitchesAsItIsTurnedOnAndOff) {
    start();
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nmove 300 300\nwait 5\n"));
    const std::vector<Colour> lit = screen_area(kVideoSwitch);
    ASSERT_TRUE(journey.run(kFlipStreamMuting));
    const std::vector<Colour> greyed = screen_area(kVideoSwitch);
    EXPECT_NE(greyed, lit);
    ASSERT_TRUE(journey.run(kPressVideoSwitch));
    EXPECT_EQ(screen_area(kVideoSwitch), greyed);
    ASSERT_TRUE(journey.run(kFlipStreamMuting));
    EXPECT_EQ(screen_area(kVideoSwitch), lit);  // the press while greyed muted nothing
    // Left with muting off, the next run starts without it.
    ASSERT_TRUE(
        journey.run(std::string(kFlipStreamMuting) + "key Q\nsee \"Exit Edit!\"\nkey Enter\nwait 30\n"));
    restart();
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nmove 300 300\nwait 5\n"));
    EXPECT_EQ(screen_area(kVideoSwitch), greyed);
    ASSERT_TRUE(journey.run(kFlipStreamMuting));
    EXPECT_EQ(screen_area(kVideoSwitch), lit);
    ASSERT_TRUE(journey.run(kPressVideoSwitch));
    EXPECT_NE(screen_area(kVideoSwitch), lit);
}

}  // namespace
}  // namespace kestrel
