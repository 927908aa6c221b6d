// The levels that a channel's mix points give along the time line.
#include <gtest/gtest.h>

#include "engine/sound/mix_levels.h"

namespace kestrel {
namespace {

MixPoint point(uint32_t frame, int16_t left, int16_t right, bool ramp = false) {
    return {.frame_and_ramp = frame | (ramp ? MixPoint::kRampBit : 0), .left = left, .right = right};
}

TEST(MixLevels, PointsHoldOrRampToTheNext) {
    const std::vector<MixPoint> points = {point(100, 0, 256, true), point(200, 256, 0),
                                          point(300, 64, 32, true)};
    const struct {
        uint32_t frame;
        StereoLevels levels;
    } cases[] = {
        {0, {0, 256}},   {100, {0, 256}}, {150, {128, 128}}, {199, {253, 3}},
        {200, {256, 0}}, {299, {256, 0}}, {300, {64, 32}},   {100000, {64, 32}},
    };
    for (const auto& c : cases) EXPECT_EQ(rtv_mix_level_at(points, c.frame), c.levels) << c.frame;
    EXPECT_EQ(rtv_mix_level_at({}, 5), (StereoLevels{kUnityGain, kUnityGain}));
}

TEST(MixLevels, AChannelsLevelStopsAtWhatItsByteHolds) {
    EXPECT_EQ(rtv_channel_gain(100, 256), 256);
    EXPECT_EQ(rtv_channel_gain(50, 256), 128);
    // A master of 250 over a file at 110 % comes to 275: held at 255, not wrapped round to 19.
    EXPECT_EQ(rtv_channel_gain(250 * 110 / 100, 256), 255 * 256 / 100);
    EXPECT_EQ(rtv_channel_gain(-5, 256), 0);
}

}  // namespace
}  // namespace kestrel
