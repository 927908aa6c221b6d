// Files with a reference interval above 1, whose frames between key frames build on the one before.
#include <gtest/gtest.h>

#include <utility>

#include "engine/file_play.h"
#include "engine/play/speed.h"
#include "engine/play_watch.h"
#include "platform/machine/clock.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kFrames = 120;
constexpr int kKeyInterval = 4;

class DeltaFrames : public testing::Test {
protected:
    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = kFrames, .key_frame_interval = kKeyInterval});
        ASSERT_TRUE(rtv_startup({.input = input_.lend()}));
        const uint32_t length = rtv_build_file_events(1);
        PlayRequest& request = rtv_request();
        request.out_limit = length - 1;
        request.ends_at_in_limit = request.ends_at_out_limit = true;
    }
    void TearDown() override { rtv_shutdown(); }

    TestWorkstation workstation_;
    ScriptedInput input_;
};

TEST_F(DeltaFrames, PlayForwardsShowsEveryFrame) {
    const PlayWatch watched;
    rtv_request().speed = kNormalSpeed;
    EXPECT_EQ(rtv_play(), uint32_t{kFrames - 1});
    std::vector<std::optional<FrameMark>> expected;
    for (int f = 0; f < kFrames; ++f) expected.push_back(FrameMark{1, f});
    EXPECT_EQ(watched.pictures(watched.first_field_of({1, 0})), expected);
}

// Backwards, a frame between key frames lacks the picture that it builds on: the key frames show as they
// are, and nothing shows as another frame.
TEST_F(DeltaFrames, PlayBackwardsShowsTheKeyFramesAndNoWrongFrame) {
    const PlayWatch watched;
    rtv_request().start = kFrames - 1;
    rtv_request().speed = -kNormalSpeed;
    EXPECT_EQ(rtv_play(), 0u);
    std::vector<int> keys;
    std::optional<FrameMark> last;
    for (const WatchedField& field : watched.fields()) {
        if (!field.mark || std::exchange(last, field.mark) == field.mark) continue;
        EXPECT_EQ(field.mark, (FrameMark{1, static_cast<int>(field.current_frame)}));
        if (field.mark->frame % kKeyInterval == 0) keys.push_back(field.mark->frame);
    }
    EXPECT_EQ(keys.size(), size_t{kFrames / kKeyInterval});
}

// A shuttle too fast for every frame shows key frames alone, and a single frame is the key frame before it.
TEST_F(DeltaFrames, ShuttleAndSingleFramesShowKeyFrames) {
    input_.point_at(kGaugeCentre + 26 * kGaugeStep + 4, 2);  // 720 frames a second
    input_.press(InputEvent::of(Key::Esc), 30);
    const PlayWatch watched;
    rtv_play();
    int shown = 0;
    for (const auto& mark : watched.pictures(watched.first_field_of({1, 0}) + 1)) {
        if (!mark) continue;
        EXPECT_EQ(mark->frame % kKeyInterval, 0) << mark->frame;
        ++shown;
    }
    EXPECT_GT(shown, 3);

    rtv_request().mode = PlayMode::SingleFrame;
    for (const uint32_t frame : {0u, 6u, 7u, 8u, 117u}) {
        rtv_request().start = frame;
        EXPECT_EQ(rtv_play(), frame);
        machine_wait_fields(1);
        EXPECT_EQ(monitor_frame_mark(), (FrameMark{1, static_cast<int>(frame - frame % kKeyInterval)}))
            << frame;
    }
}

}  // namespace
}  // namespace kestrel
