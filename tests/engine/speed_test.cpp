// The arithmetic of the live speed: the keys, the shuttle gauge, and how each speed moves the play position.
#include <gtest/gtest.h>

#include "engine/play/speed.h"

namespace kestrel {
namespace {

// Digits and the symbols above them on a US keyboard form pairs of opposite sign: '5' gives 60 and
// '%' gives -60. Letters must work in both cases.
TEST(Speed, KeysSetTheirSpeeds) {
    const std::pair<char, int> keys[] = {{'1', 1},
                                         {'2', 5},
                                         {'3', 15},
                                         {'4', 30},
                                         {'5', 60},
                                         {'6', 293},
                                         {'7', 733},
                                         {'8', 1467},
                                         {'9', 2933},
                                         {'0', 8800},
                                         {'!', -1},
                                         {'@', -5},
                                         {'#', -15},
                                         {'$', -30},
                                         {'%', -60},
                                         {'^', -293},
                                         {'&', -733},
                                         {'*', -1467},
                                         {'(', -2933},
                                         {')', -8800},
                                         {'P', 30},
                                         {'p', 30},
                                         {' ', 0},
                                         {'S', 0},
                                         {'s', 0},
                                         {'F', kStepForward},
                                         {'f', kStepForward},
                                         {'B', kStepBack},
                                         {'b', kStepBack}};
    for (const auto& [key, speed] : keys) EXPECT_EQ(speed_of_key(key), speed) << key;
    // Speed 0 is a real answer, given by the space bar and S, so a key without a speed has to come
    // back as nullopt and not as 0.
    for (const char key : {'Q', 'R', 'x', 'G'}) EXPECT_EQ(speed_of_key(key), std::nullopt) << key;
}

TEST(Speed, TheGaugeRunsFromFullReverseToFullForward) {
    // Places 256 to 263 all read as 0, and 264 is the first to read as 1. Running speeds mirror
    // about 256: 388 is 132 to the right and reads 30, 124 is 132 to the left and reads -30.
    const std::pair<int, int> places[] = {{0, -3560}, {7, -3560}, {124, -30}, {255, 0},   {256, 0},
                                          {263, 0},   {264, 1},   {388, 30},  {456, 200}, {511, 3560}};
    for (const auto& [x, speed] : places) EXPECT_EQ(speed_at_gauge(x), speed) << x;
    // The step and show-once codes are no running speeds, so their pointer rests in the middle at
    // 256. A speed beyond the gauge's 3560, such as 8800, still gets a place on it, 508.
    const std::pair<int, int> speeds[] = {{0, 256},   {kStepForward, 256}, {kShowOnce, 256},
                                          {30, 388},  {-30, 124},          {1, 268},
                                          {200, 460}, {8800, 508}};
    for (const auto& [speed, x] : speeds) EXPECT_EQ(gauge_of_speed(speed), x) << speed;
    // Only the way from speed to place and back is exact. Several places share a speed: 264 reads
    // as 1, yet speed 1 puts the pointer at 268.
    for (const int speed : {1, 5, 15, 30, 60, 200, -200, -5}) {
        EXPECT_EQ(speed_at_gauge(gauge_of_speed(speed)), speed) << "the pointer stands where the speed is";
    }
}

// Positions from frame 0 at each speed, and the frames held at slow speeds.
TEST(Speed, EachSpeedMovesThePositionAsItShould) {
    const PlayLimits limits{0, 1000};
    // Each run has a PlayPosition of its own, because the position carries a fraction of a frame
    // from step to step that would shift the next run.
    const auto run = [&](int speed, int steps) {
        PlayPosition position(0);
        std::vector<uint32_t> frames;
        for (int i = 0; i < steps; ++i) frames.push_back(position.advance(speed, limits));
        return frames;
    };
    // A step moves speed / 30 frames and the frame shown is rounded down: at 45 the position goes
    // 1.5, 3, 4.5, 6, 7.5, 9.
    EXPECT_EQ(run(45, 6), (std::vector<uint32_t>{1, 3, 4, 6, 7, 9}));
    EXPECT_EQ(run(40, 6), (std::vector<uint32_t>{1, 2, 4, 5, 6, 8}));
    EXPECT_EQ(run(300, 3), (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(run(kStepForward, 3), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(run(kShowOnce, 2), (std::vector<uint32_t>{0, 0}));

    // From 5, a step of -8800 / 30 would land near frame -288. Frames are unsigned, so the clamp
    // has to come before the conversion or the result would wrap.
    PlayPosition back(5);
    EXPECT_EQ(back.advance(-8800, limits), 0u) << "clamped at the in-limit";
    PlayPosition forward(995);
    EXPECT_EQ(forward.advance(2933, limits), 1000u) << "clamped at the out-limit";

    // 10 + 1.5 shows frame 11. Had look_ahead moved the position, the advance after it would show
    // 13.
    PlayPosition look(10);
    EXPECT_EQ(look.look_ahead(45, limits), 11u);
    EXPECT_EQ(look.advance(45, limits), 11u) << "looking ahead does not move";

    PlayPosition step(0);
    step.advance(kStepForward, limits);
    // The first call answers false and the same call straight after it answers true, so hold
    // changes the state it reports and the order of these two checks matters.
    EXPECT_FALSE(step.hold(kStepForward));
    EXPECT_TRUE(step.hold(kStepForward)) << "a step holds until the position is set again";
}

}  // namespace
}  // namespace kestrel
