// The picture wall's geometry: cells, and the pointer crossing between the screens.
#include <gtest/gtest.h>

#include "logger/wall/wall_geometry.h"

namespace kestrel {
namespace {

TEST(Wall, CellsLieInColumnsFromTheOrigin) {
    const LoggerLayout two = log_layout_for(false);
    EXPECT_EQ(log_wall_cell_corner(two, 6), (UiPoint{128, 120}));
    EXPECT_EQ(log_wall_cell_corner(two, 16), (UiPoint{384, 360}));
    EXPECT_EQ(log_wall_cell_at(two, {130, 125}), 6);
    EXPECT_EQ(log_wall_cell_at(two, {511, 479}), 16);
    EXPECT_EQ(log_wall_cell_at(two, {600, 10}), 0);

    const LoggerLayout one = log_layout_for(true);
    EXPECT_EQ(log_wall_cell_corner(one, 4), (UiPoint{72, 348}));
    EXPECT_EQ(log_wall_cell_at(one, {(72 + 5) * 5 / 4, 230}), 1) << "VGA x is scaled to the board";
    EXPECT_EQ(log_wall_cell_at(one, {200, 400}), 4);
}

TEST(Wall, ThePointerCrossesAtTheBoardsSideWhereTheScreensOverlap) {
    const LoggerLayout two = log_layout_for(false);
    EXPECT_EQ(log_wall_crossing(two, {.board_on_right = true, .offset = 0}, {639, 100}), (UiPoint{2, 100}));
    EXPECT_FALSE(log_wall_crossing(two, {.board_on_right = true, .offset = 0}, {600, 100}));
    EXPECT_EQ(log_wall_crossing(two, {.board_on_right = false, .offset = -20}, {0, 100}),
              (UiPoint{500, 120}));
    EXPECT_FALSE(log_wall_crossing(two, {.board_on_right = true, .offset = 200}, {639, 100}));
    EXPECT_EQ(log_wall_leave(two, {.board_on_right = true, .offset = 10}, {0, 50}), (UiPoint{638, 60}));
    EXPECT_FALSE(log_wall_leave(two, {.board_on_right = true, .offset = 10}, {5, 50}));

    const LoggerLayout one = log_layout_for(true);
    EXPECT_TRUE(log_wall_crossing(one, {}, {300, 300}));
    EXPECT_FALSE(log_wall_crossing(one, {}, {300, 200}));
    EXPECT_TRUE(log_wall_leave(one, {}, {300, 200}));
}

}  // namespace
}  // namespace kestrel
