// The pointer's way between the VGA screen and the video monitor.
#include "dialogs/monitor_crossing.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// The placement's second value is the video picture's top counted in VGA lines. Entering the video
// subtracts it from the height and leaving adds it back. The landing column always lies short of
// the edge that leads back, 2 against 0 and 500 against 501, so the pointer does not bounce
// between the screens.
TEST(MonitorCrossing, PassesAtTheEdgeWhereTheScreensOverlap) {
    const MonitorPlacement right{true, 0};
    EXPECT_EQ(ui_pointer_enters_video({639, 200}, right), (UiPoint{2, 200}));
    EXPECT_EQ(ui_pointer_enters_video({600, 200}, right), std::nullopt);
    EXPECT_EQ(ui_pointer_enters_video({0, 200}, right), std::nullopt);
    EXPECT_EQ(ui_pointer_enters_video({639, 479}, right), (UiPoint{2, 464}));
    EXPECT_EQ(ui_pointer_leaves_video({0, 100}, right), (UiPoint{638, 100}));
    EXPECT_EQ(ui_pointer_leaves_video({5, 100}, right), std::nullopt);

    const MonitorPlacement left_and_lower{false, 100};  // the video picture starts 100 lines down
    EXPECT_EQ(ui_pointer_enters_video({0, 50}, left_and_lower), std::nullopt);
    // 150 - 100 = 50, and the way back below gives 50 + 100 = 150.
    EXPECT_EQ(ui_pointer_enters_video({0, 150}, left_and_lower), (UiPoint{500, 50}));
    EXPECT_EQ(ui_pointer_leaves_video({501, 50}, left_and_lower), (UiPoint{1, 150}));
    // 400 + 100 = 500 lies below the last VGA line, 479.
    EXPECT_EQ(ui_pointer_leaves_video({501, 400}, left_and_lower), std::nullopt);

    const MonitorPlacement right_and_higher{true, -100};
    EXPECT_EQ(ui_pointer_enters_video({639, 300}, right_and_higher), (UiPoint{2, 400}));
    // 400 + 100 = 500 is too far below the video picture to be held at its last line, as 479 was
    // above.
    EXPECT_EQ(ui_pointer_enters_video({639, 400}, right_and_higher), std::nullopt);
    EXPECT_EQ(ui_pointer_leaves_video({0, 50}, right_and_higher), std::nullopt);
}

// Along the whole edge the pointer goes back at any height, to the VGA screen's nearest line.
TEST(MonitorCrossing, AlongTheWholeEdgeThePointerLeavesWhereTheScreensDoNotOverlap) {
    const VideoExit anywhere = VideoExit::AlongTheWholeEdge;
    // The same 500 that was refused before is now held at 479, and in the next case 50 - 100 = -50
    // is held at 0.
    EXPECT_EQ(ui_pointer_leaves_video({501, 400}, {false, 100}, anywhere), (UiPoint{1, 479}));
    EXPECT_EQ(ui_pointer_leaves_video({0, 50}, {true, -100}, anywhere), (UiPoint{638, 0}));
    EXPECT_EQ(ui_pointer_leaves_video({0, 100}, {true, 0}, anywhere), (UiPoint{638, 100}));
    EXPECT_EQ(ui_pointer_leaves_video({5, 100}, {true, 0}, anywhere), std::nullopt);
    // The whole edge still means the edge: column 500 is one short of 501.
    EXPECT_EQ(ui_pointer_leaves_video({500, 100}, {false, 0}, anywhere), std::nullopt);
}

}  // namespace
}  // namespace kestrel
