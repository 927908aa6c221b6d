// The picture wall's cells on the board: a gap opened for a new row moves the pictures below it on.
#include <gtest/gtest.h>

#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/engine.h"
#include "logger/settings.h"
#include "logger/wall/wall.h"
#include "logger/wall/wall_geometry.h"
#include "platform/board/memory.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

class WallPictures : public testing::Test {
protected:
    void SetUp() override {
        make_test_job();
        ASSERT_TRUE(rtv_startup({.input = {}}));
        log_layout() = log_layout_for(false);
        list.rows.resize(static_cast<std::size_t>(log_layout().rows));
    }
    void TearDown() override { rtv_shutdown(); }

    // Each cell a grey of its own in both buffers; the grey's luma as the board holds it.
    static void paint_cells(int cells) {
        for (int cell = 1; cell <= cells; ++cell) {
            const UiPoint corner = log_wall_cell_corner(log_layout(), cell);
            const auto grey = static_cast<uint8_t>(12 * cell);
            for (int buffer : {0, 1})
                dvi_fill_rect_rgb(buffer, corner.x, corner.y, kWallCellWidth, kWallCellHeight,
                                  {grey, grey, grey});
        }
        dvi_cmdlist_wait();
    }
    static int luma(int buffer, int cell) {
        const UiPoint corner = log_wall_cell_corner(log_layout(), cell);
        return board_memory(dvi_buffer_at(buffer, corner.x + 20, corner.y + 20).y, 1)[0];
    }

    TestWorkstation workstation_{SupportFiles::Installed};
    TakeListState list;
};

TEST_F(WallPictures, AGapOpensTheRowsCellAndTheLastCellsPictureDrops) {
    const int cells = list.limit();
    paint_cells(cells);
    std::vector<int> before;
    for (int cell = 1; cell <= cells; ++cell) before.push_back(luma(0, cell));
    ASSERT_NE(before[0], before[1]);

    const int row = 3;  // counted from 1, as the list's rows are
    log_wall_open_gap(list, row);
    dvi_cmdlist_wait();
    for (int buffer : {0, 1}) {
        SCOPED_TRACE(buffer);
        for (int cell = 1; cell < row; ++cell) EXPECT_EQ(luma(buffer, cell), before[cell - 1]) << cell;
        // The row holds no take, so its cell comes free as black.
        EXPECT_LT(luma(buffer, row), before[0]);
        for (int cell = row + 1; cell <= cells; ++cell)
            EXPECT_EQ(luma(buffer, cell), before[cell - 2]) << cell;
    }
}

}  // namespace
}  // namespace kestrel
