// Files with a reference interval above 1, whose frames between key frames build on the one before.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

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

std::vector<std::optional<FrameMark>> marks_of(int first, int last) {
    std::vector<std::optional<FrameMark>> marks;
    for (int f = first;; f += first < last ? 1 : -1) {
        marks.push_back(FrameMark{1, f});
        if (f == last) return marks;
    }
}

// Backwards, a frame between key frames does not build on the one shown before it, which comes after it: it
// is rebuilt from its key frame, so every frame shows as itself.
// At half size the picture is put together in a buffer of its own, which is its own reference.
TEST_F(DeltaFrames, PlayBackwardsShowsEveryFrame) {
    for (const BufferMode mode : {BufferMode::FullSize, BufferMode::HalfSize}) {
        PlayRequest& request = rtv_request();
        request.buffer_mode = mode;
        request.x = mode == BufferMode::HalfSize ? 64 : 0;
        request.y = mode == BufferMode::HalfSize ? 32 : 0;
        const PlayWatch watched(request.x, request.y, mode == BufferMode::HalfSize);
        request.start = kFrames - 2;
        request.speed = -kNormalSpeed;
        EXPECT_EQ(rtv_play(), 0u);
        EXPECT_EQ(watched.pictures(watched.first_field_of({1, kFrames - 2})), marks_of(kFrames - 2, 0));
    }
}

// Steps both ways from a frame between key frames, and a turn of direction in the middle of play.
TEST_F(DeltaFrames, SteppingAndTurningShowEachFrame) {
    constexpr int kStart = 10;
    for (int i = 0; i < 3; ++i) input_.press_char('f', 6);
    for (int i = 0; i < 9; ++i) input_.press(InputEvent::of(Key::Left), 6);
    input_.press_char('4', 6);
    input_.press_char('$', 11);
    input_.press(InputEvent::of(Key::Esc), 20);
    const PlayWatch watched;
    rtv_request().start = kStart;
    rtv_request().speed = 0;
    rtv_play();
    const auto shown = watched.pictures(watched.first_field_of({1, kStart}));
    auto expected = marks_of(kStart, kStart + 3);
    const auto back = marks_of(kStart + 2, kStart - 6);
    expected.insert(expected.end(), back.begin(), back.end());
    ASSERT_GT(shown.size(), expected.size() + 8);
    EXPECT_EQ(std::vector(shown.begin(), shown.begin() + static_cast<long>(expected.size())), expected);
    // Normal speed forwards, then backwards: one frame further each time, and a turn between.
    int turns = 0;
    for (size_t i = expected.size(); i < shown.size(); ++i) {
        ASSERT_TRUE(shown[i] && shown[i - 1]) << i;
        const int step = shown[i]->frame - shown[i - 1]->frame;
        EXPECT_EQ(std::abs(step), 1) << i;
        if (i > expected.size() && step != shown[i - 1]->frame - shown[i - 2]->frame) ++turns;
    }
    EXPECT_EQ(turns, 1);
    for (const WatchedField& field : watched.fields()) {
        if (field.mark) {
            EXPECT_EQ(field.mark->frame, static_cast<int>(field.current_frame));
        }
    }
}

// A freeze of a frame between key frames shows that frame, built up from its key frame, for the whole event;
// so does an event that begins between key frames.
TEST_F(DeltaFrames, FreezesAndEventsThatBeginBetweenKeyFramesShowTheirFrames) {
    constexpr uint32_t kLength = 12;
    PlayRequest& request = rtv_request();
    request.heads = {1};
    std::array<PlayEvent, 2> events = {PlayEvent{.record_in = 0,
                                                 .record_out = kLength,
                                                 .source_in = 6,
                                                 .file = 1,
                                                 .next = 2,
                                                 .kind = PlayKind::Freeze},
                                       PlayEvent{.record_in = kLength,
                                                 .record_out = 2 * kLength,
                                                 .source_in = 41,
                                                 .file = 1,
                                                 .previous = 1,
                                                 .kind = PlayKind::Normal}};
    for (size_t i = 0; i < events.size(); ++i) {
        events[i].find_positions(kLength);
        rtv_event_entry(static_cast<int>(i + 1)) = events[i];
    }
    request.start = 0;
    request.out_limit = 2 * kLength - 1;
    request.speed = kNormalSpeed;
    const PlayWatch watched;
    EXPECT_EQ(rtv_play(), 2 * kLength - 1);
    std::vector<std::optional<FrameMark>> expected = {FrameMark{1, 6}};
    const auto rest = marks_of(41, 41 + kLength - 1);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(watched.pictures(watched.first_field_of({1, 6})), expected);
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
