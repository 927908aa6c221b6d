// What the window takes from the video monitor: one buffer that a renderer converts as it stands.
#include "platform/studio/monitors.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/machine/outputs.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

PlaneView view_of(const std::vector<std::uint8_t>& pixels, int width, int height) {
    return {pixels, width, height, width};
}

// Y stands first as it is; Cb and then Cr follow at half its size (rounded up), stretched smoothly from the
// board's quarter size, with their edges held.
TEST(VideoPlanes, TheColourFollowsTheLightAtHalfItsSizeBlueBeforeRed) {
    TestWorkstation workstation;
    std::vector<std::uint8_t> light(8 * 3);
    std::iota(light.begin(), light.end(), 16);
    const std::vector<std::uint8_t> blue = {16, 240};
    const std::vector<std::uint8_t> red = {50, 60, 70, 80};
    machine_show_picture(view_of(light, 8, 3), view_of(blue, 2, 1), view_of(red, 4, 1));

    const VideoPlanes planes = studio_video_planes();
    ASSERT_EQ(planes.width, 8);
    ASSERT_EQ(planes.height, 3);
    EXPECT_EQ(planes.chroma_width(), 4);
    EXPECT_EQ(planes.chroma_height(), 2);
    std::vector<std::uint8_t> expected = light;
    for (int row = 0; row < 2; ++row) expected.insert(expected.end(), {16, 72, 184, 240});
    for (int row = 0; row < 2; ++row) expected.insert(expected.end(), red.begin(), red.end());
    EXPECT_EQ(planes.bytes, expected);
    EXPECT_EQ(planes.cb(), planes.bytes.data() + light.size());
    EXPECT_EQ(planes.cr(), planes.cb() + 8);
}

}  // namespace
}  // namespace kestrel
