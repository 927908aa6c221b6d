// The picture wall's geometry: cells, and the pointer crossing between the screens.
#include <gtest/gtest.h>

#include <algorithm>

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

// Each pixel of the frame's edge is inverted once, and none inside it: a pixel in two bars would show
// through.
TEST(Wall, TheFrameInvertsTheCellsEdgeOnce) {
    for (const LoggerLayout& layout : {log_layout_for(false), log_layout_for(true)}) {
        const int cell = layout.rows;
        const UiRect whole =
            UiRect::sized(log_wall_cell_corner(layout, cell), kWallCellWidth, kWallCellHeight);
        const std::array<UiRect, 4> bars = log_wall_frame_bars(layout, cell);
        int wrong = 0;
        for (int y = whole.top; y <= whole.bottom; ++y) {
            for (int x = whole.left; x <= whole.right; ++x) {
                const int times = static_cast<int>(std::ranges::count_if(bars, [&](const UiRect& bar) {
                    return bar.contains({x, y});
                }));
                const bool edge = !whole.grown(-4).contains({x, y});
                if (times != (edge ? 1 : 0)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of cell " << cell << " inverted other than once on the edge";
    }
}

TEST(Wall, ThePointerCrossesAtTheBoardsSideWhereTheScreensOverlap) {
    const LoggerLayout two = log_layout_for(false);
    EXPECT_EQ(log_wall_crossing(two, {.video_on_right = true, .offset = 0}, {639, 100}), (UiPoint{2, 100}));
    EXPECT_FALSE(log_wall_crossing(two, {.video_on_right = true, .offset = 0}, {600, 100}));
    EXPECT_EQ(log_wall_crossing(two, {.video_on_right = false, .offset = -20}, {0, 100}),
              (UiPoint{500, 120}));
    EXPECT_FALSE(log_wall_crossing(two, {.video_on_right = true, .offset = 200}, {639, 100}));
    EXPECT_EQ(log_wall_leave(two, {.video_on_right = true, .offset = 10}, {0, 50}), (UiPoint{638, 60}));
    EXPECT_FALSE(log_wall_leave(two, {.video_on_right = true, .offset = 10}, {5, 50}));
}

// The wall lets the pointer go at any height of its edge, also below the VGA screen's last line, where the
// editor's pictures keep it; it lands on the VGA screen's nearest line.
TEST(Wall, ThePointerLeavesAnywhereAlongTheBoardsEdge) {
    const LoggerLayout two = log_layout_for(false);
    EXPECT_EQ(log_wall_leave(two, {.video_on_right = true, .offset = 100}, {0, 400}), (UiPoint{638, 479}));
    EXPECT_EQ(log_wall_leave(two, {.video_on_right = false, .offset = -300}, {501, 100}), (UiPoint{1, 0}));
    EXPECT_FALSE(log_wall_leave(two, {.video_on_right = false, .offset = -300}, {500, 100}));
}

// On one screen the pointer enters the picture area on the VGA screen and leaves it a little further out.
TEST(Wall, OnOneScreenThePointerEntersAndLeavesThePictureArea) {
    const LoggerLayout one = log_layout_for(true);
    const struct {
        UiPoint at;
        bool enters, leaves;
    } cases[] = {{{300, 300}, true, false},  {{300, 239}, false, false}, {{300, 240}, true, false},
                 {{79, 300}, false, false},  {{80, 300}, true, false},   {{560, 300}, true, false},
                 {{561, 300}, false, false}, {{567, 300}, false, false}, {{568, 300}, false, true},
                 {{72, 300}, false, true},   {{300, 235}, false, true},  {{300, 200}, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(log_wall_crossing(one, {}, c.at).has_value(), c.enters) << c.at.x << "," << c.at.y;
        EXPECT_EQ(log_wall_leave(one, {}, c.at).has_value(), c.leaves) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(log_wall_crossing(one, {}, {300, 300}), (UiPoint{300, 300})) << "the VGA point itself";
}

}  // namespace
}  // namespace kestrel
