// Presses on the video picture.
#include "editor/pointer/video_press.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// Checks which action a press gives for its point and two flags. With the last flag off, the left
// picture opens the source list or jogs the source; with it on, a press picks a side to trim.
TEST(VideoPress, PressesOnThePictures) {
    EXPECT_EQ(ed_video_press({100, 200}, true, false), VideoPress::OpenSourceList);
    EXPECT_EQ(ed_video_press({100, 200}, false, false), VideoPress::JogSource);
    EXPECT_EQ(ed_video_press({300, 200}, false, false), VideoPress::JogEdl);
    EXPECT_EQ(ed_video_press({300, 200}, true, false), VideoPress::Nothing);
    EXPECT_EQ(ed_video_press({100, 200}, true, true), VideoPress::TrimOutgoing);
    EXPECT_EQ(ed_video_press({300, 200}, false, true), VideoPress::TrimIncoming);
    // At x 100 a press hits a picture at y 200 but none at y 50.
    EXPECT_EQ(ed_video_press({100, 50}, true, false), VideoPress::Nothing);
}

}  // namespace
}  // namespace kestrel
