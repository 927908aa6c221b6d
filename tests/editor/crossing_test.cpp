// The pointer's way between the VGA screen and the video monitor, and presses on the video picture.
#include "editor/pointer/crossing.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(PointerCrossing, PassesAtTheEdgeWhereTheScreensOverlap) {
    const MonitorPlacement right{true, 0};
    // The VGA screen's last column leads into the video picture, a little inside its left edge.
    // Columns 600 and 0 do not, as the video lies to the right.
    EXPECT_EQ(ed_pointer_enters_video({639, 200}, right), (UiPoint{2, 200}));
    EXPECT_EQ(ed_pointer_enters_video({600, 200}, right), std::nullopt);
    EXPECT_EQ(ed_pointer_enters_video({0, 200}, right), std::nullopt);
    EXPECT_EQ(ed_pointer_enters_video({639, 479}, right), (UiPoint{2, 464}));
    EXPECT_EQ(ed_pointer_leaves_video({0, 100}, right), (UiPoint{638, 100}));
    EXPECT_EQ(ed_pointer_leaves_video({5, 100}, right), std::nullopt);

    const MonitorPlacement left_and_lower{false, 100};  // the video picture starts 100 lines down
    EXPECT_EQ(ed_pointer_enters_video({0, 50}, left_and_lower), std::nullopt);
    EXPECT_EQ(ed_pointer_enters_video({0, 150}, left_and_lower), (UiPoint{500, 50}));
    EXPECT_EQ(ed_pointer_leaves_video({501, 50}, left_and_lower), (UiPoint{1, 150}));
    EXPECT_EQ(ed_pointer_leaves_video({501, 400}, left_and_lower), std::nullopt);
}

TEST(PointerCrossing, PressesOnThePictures) {
    // The point chooses the left or right picture, and the two flags choose what a press does
    // there. With the second flag set, both pictures trim.
    EXPECT_EQ(ed_video_press({100, 200}, true, false), VideoPress::OpenSourceList);
    EXPECT_EQ(ed_video_press({100, 200}, false, false), VideoPress::JogSource);
    EXPECT_EQ(ed_video_press({300, 200}, false, false), VideoPress::JogEdl);
    EXPECT_EQ(ed_video_press({300, 200}, true, false), VideoPress::Nothing);
    EXPECT_EQ(ed_video_press({100, 200}, true, true), VideoPress::TrimOutgoing);
    EXPECT_EQ(ed_video_press({300, 200}, false, true), VideoPress::TrimIncoming);
    EXPECT_EQ(ed_video_press({100, 50}, true, false), VideoPress::Nothing);
}

}  // namespace
}  // namespace kestrel
