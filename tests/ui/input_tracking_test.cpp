/*
 * Runs the tracking loops that draw a shape or carry an outline while the mouse moves, and checks
 * the result and that the screen is left as it was. Each test queues its mouse steps first,
 * because the tracking call does not return until they have been played.
 */
#include <gtest/gtest.h>

#include "platform/graphics/screen.h"
#include "ui/forms_fixture.h"

namespace kestrel {
namespace {

using Tracking = ToolkitTest;

constexpr UiRect kArea{100, 100, 299, 249};

TEST_F(Tracking, ARectangleIsStretchedBetweenTwoPressesAndLeavesNoTrace) {
    const Bitmap before = gfx_screen_copy();
    std::vector<UiPoint> told;
    ui_set_drag_hook([&](UiPoint at) { told.push_back(at); });
    // The first click fixes one corner, the move stretches the rectangle and the second click
    // fixes the other. The check in the middle runs while the outline is on the screen.
    steps.click({150, 120})
        .move({180, 160})
        .then([&] { EXPECT_NE(gfx_screen_copy(), before); })
        .click({200, 140});
    EXPECT_EQ(ui_track_rect(kArea), (UiRect{150, 120, 200, 140}));
    ui_clear_drag_hook();
    EXPECT_EQ(gfx_screen_copy(), before);
    ASSERT_FALSE(told.empty());
    // The hook is first told of the move, not of the press that began the rectangle.
    EXPECT_EQ(told.front(), (UiPoint{180, 160}));
}

TEST_F(Tracking, EscOrAPressOutsideCancelsAndLeavesTheScreenAsItWas) {
    const Bitmap before = gfx_screen_copy();
    steps.key("Esc");
    EXPECT_FALSE(ui_track_rect(kArea));
    steps.click({150, 120}).move({200, 200}).click({400, 400});
    EXPECT_FALSE(ui_track_oval(kArea));
    EXPECT_EQ(gfx_screen_copy(), before);

    // Without the option a press outside is passed over.
    const ScopedValue options(ui_loop_settings().options, kLoopEscCancels);
    steps.click({400, 400}).click({120, 130}).click({140, 150});
    const auto line = ui_track_line(kArea);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->from, (UiPoint{120, 130}));
    EXPECT_EQ(line->to, (UiPoint{140, 150}));
}

TEST_F(Tracking, AnOutlineIsCarriedWithinItsBounds) {
    const Bitmap before = gfx_screen_copy();
    ui_pointer_move({150, 150});
    steps.move({170, 160}).move({500, 400}).release().key("Enter");
    // The second move would carry the outline far outside. It keeps its width of 40 and stops one
    // pixel inside the area, at 298 and 248.
    const UiRect moved = ui_drag_outline({140, 140, 179, 169}, kArea);
    EXPECT_EQ(moved.width(), 40);
    EXPECT_EQ(moved.right, kArea.right - 1);
    EXPECT_EQ(moved.bottom, kArea.bottom - 1);
    EXPECT_EQ(gfx_screen_copy(), before);
}

TEST_F(Tracking, ASizeBoxKeepsTheLeastSize) {
    const Bitmap before = gfx_screen_copy();
    const UiRect start{140, 140, 199, 199};
    steps.press({195, 195}).move({120, 120}).release().click({280, 240});
    const UiRect sized = ui_drag_size_box(start, kArea, SizeCorner::BottomRight, 30, 20);
    // Dragging the corner to (120, 120) would turn the box inside out. It stops at 30 by 20, which
    // from 140 ends at 169 and 159, as both edges are included.
    EXPECT_EQ(sized, (UiRect{140, 140, 169, 159}));
    EXPECT_EQ(gfx_screen_copy(), before);
}

}  // namespace
}  // namespace kestrel
