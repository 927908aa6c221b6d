// The take list against a real scene table: filling, paging, the edits of the Edit menu, lazy log and
// the searches.
#include <gtest/gtest.h>

#include "job/job_files.h"
#include "logger/settings.h"
#include "logger/takes/take_table.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Gives each test a new workstation with an open, empty scene table, and a list of six rows to
// show it in. The tests edit through the list and then compare its rows with the table.
struct Takes : testing::Test {
    TestWorkstation workstation;
    TakeListState list;

    void SetUp() override {
        ASSERT_TRUE(job_create_files());
        ASSERT_TRUE(log_open_scenes());
        list.rows.resize(6);
    }
    // The scene table is shared state outside the fixture. It is let go here because TearDown runs
    // before the fixture's members are destroyed, so the workstation is still there.
    void TearDown() override { log_scene_table().reset(); }

    // Valid only while the table is open. SetUp asserts that, and a failed assertion there keeps
    // the test's body from running.
    Table& scenes() { return *log_scene_table(); }

    // Record numbers follow the order of the arguments, which need not be the index order. A
    // failed assertion returns from this helper only, so the test itself goes on.
    void log(std::initializer_list<SceneRecord> takes) {
        for (const SceneRecord& take : takes) ASSERT_GT(log_write_scene(scenes(), take), 0);
        ASSERT_TRUE(scenes().flush());
    }
    // Reel, in and out of every take in index order, with '*' for a deleted one.
    std::string table_text() {
        std::string text;
        // The walk moves the table's own position and ends when a move fails or the end is
        // reached. A test that needs a certain record afterwards has to go to it again.
        for (bool more = scenes().top(); more && !scenes().at_end(); more = scenes().skip(1)) {
            const SceneRecord take = log_read_scene(scenes());
            text += (take.deleted ? "*" : "") + std::to_string(take.roll) + ":" +
                    std::to_string(take.play_in) + "-" + std::to_string(take.play_out) + "/" + take.take +
                    " ";
        }
        return text;
    }
    // Reads the rows held in memory, not the table. Comparing both texts after an edit shows that
    // the list and the stored records agree. Rows count from 1, and those beyond row_count are
    // left out.
    std::string rows_text() {
        std::string text;
        for (int row = 1; row <= list.row_count; ++row) {
            const TakeRow& take = list.row(row);
            text += (take.deleted ? "*" : "") + std::to_string(take.reel) + ":" +
                    std::to_string(take.in_point) + "-" + std::to_string(take.out_point) + " ";
        }
        return text;
    }
    // Record 0 asks for the list from its first take. The selection is set after the fill, as the
    // row that the next edit works on.
    void fill_and_select(int row) {
        log_fill_rows(list, scenes(), 0);
        list.selected = row;
    }
};

TEST_F(Takes, RowsFillInIndexOrderAndPageThroughTheIndex) {
    // The reels are written from 20 down to 1, so record order is the reverse of index order and a
    // fill by record number would show reel 20 first.
    for (int take = 0; take < 20; ++take)
        log({{.roll = 20 - take, .take = std::to_string(take), .play_in = 10, .play_out = 20}});
    EXPECT_EQ(log_fill_rows(list, scenes(), 0), 6);
    EXPECT_EQ(list.total, 20);
    EXPECT_EQ(list.row(1).reel, 1);
    EXPECT_EQ(list.row(6).reel, 6);
    EXPECT_EQ(list.first_position, 1);
    EXPECT_EQ(log_thumb_percent(list), 1);

    log_fill_rows(list, scenes(), log_page_target(list, scenes(), PageKey::PageDown));
    EXPECT_EQ(list.row(1).reel, 6) << "the last row becomes the first";
    EXPECT_EQ(list.first_position, 6);
    // With 20 takes and six rows, the last position that still fills the list is 20 - 6 + 1 = 15.
    // Position 6 therefore puts the thumb at 600 / 15 = 40 percent.
    EXPECT_EQ(log_thumb_percent(list), 6 * 100 / 15);

    log_fill_rows(list, scenes(), log_page_target(list, scenes(), PageKey::End));
    EXPECT_EQ(list.row(1).reel, 15);
    EXPECT_EQ(list.row(6).reel, 20);
    // Paging up overlaps by one row as well: the first row, reel 15, becomes the last, so the page
    // starts at reel 10.
    log_fill_rows(list, scenes(), log_page_target(list, scenes(), PageKey::PageUp));
    EXPECT_EQ(list.row(1).reel, 10);

    const ScrollTarget on = log_scroll_target(list, scenes(), 2);
    EXPECT_FALSE(on.ran_off);
    log_fill_rows(list, scenes(), on.record);
    EXPECT_EQ(list.row(1).reel, 12);
    // Thirty rows up from reel 12 passes the top. The target then says so in ran_off, and still
    // carries a record to fill from, that of the first take.
    const ScrollTarget back = log_scroll_target(list, scenes(), -30);
    EXPECT_TRUE(back.ran_off);
    log_fill_rows(list, scenes(), back.record);
    EXPECT_EQ(list.row(1).reel, 1);
    log_fill_rows(list, scenes(), log_thumb_target(list, scenes(), 100));
    EXPECT_EQ(list.row(1).reel, 15);
}

TEST_F(Takes, AListThatHoldsTheWholeTableShowsTheThumbAtOnePercent) {
    for (int take = 1; take <= 6; ++take) log({{.roll = take}});
    log_fill_rows(list, scenes(), 0);
    // Here the list has a single full position, 6 - 6 + 1 = 1, and the thumb stays at its lowest
    // value.
    EXPECT_EQ(log_thumb_percent(list), 1);
    EXPECT_EQ(log_scroll_target(list, scenes(), 1).record, list.row(2).record);
}

TEST_F(Takes, JoinMarksTheNeighbourDeletedUntilSaveAndClean) {
    log({{.roll = 1, .play_in = 1, .play_out = 10}, {.roll = 1, .play_in = 10, .play_out = 20}});
    fill_and_select(1);
    // Row 1 takes over the out point of row 2, so 1-10 and 10-20 become 1-20. The neighbour keeps
    // its own points and is only marked, which is why both texts still show it.
    ASSERT_TRUE(log_join_down(list, scenes()));
    EXPECT_EQ(rows_text(), "1:1-20 *1:10-20 ");
    EXPECT_EQ(table_text(), "1:1-20/ *1:10-20/ ");
    list.selected = 2;
    EXPECT_FALSE(log_join_down(list, scenes())) << "the last filled row";

    ASSERT_TRUE(log_save_and_clean(list));
    EXPECT_EQ(table_text(), "1:1-20/ ");
    EXPECT_EQ(rows_text(), "1:1-20 ");
}

TEST_F(Takes, SplitLeavesANewTakeBeforeTheImageAndTheOldOneAfterIt) {
    log({{.roll = 2, .take = "4", .play_in = 100, .play_out = 200}});
    fill_and_select(1);
    list.row(1).image = 150;
    ASSERT_TRUE(log_split_take(list, scenes()));
    // The cut at image 150 turns 100-200 into 100-150 and 150-200. The old record 1 keeps the
    // later half, and the earlier half is the added record 2, which sorts before it by its in
    // point.
    EXPECT_EQ(rows_text(), "2:100-150 2:150-200 ");
    EXPECT_EQ(list.row(1).image, 100);
    EXPECT_EQ(list.row(1).record, 2);
    EXPECT_EQ(list.row(2).record, 1);
    EXPECT_EQ(table_text(), "2:100-150/4 2:150-200/4 ");
}

TEST_F(Takes, InsertCopiesTheRowAboveFromItsOutPointWithTheNextTake) {
    log({{.roll = 3, .take = "7", .play_in = 0, .play_out = 90},
         {.roll = 3, .take = "x", .play_in = 500, .play_out = 600}});
    fill_and_select(2);
    // The new row starts and ends at 90, the out point of row 1, and its take is 7 + 1 = 8. The
    // selected row moves down unchanged.
    ASSERT_TRUE(log_insert_take(list, scenes()));
    EXPECT_EQ(rows_text(), "3:0-90 3:90-90 3:500-600 ");
    EXPECT_EQ(list.row(2).take, "8");
    EXPECT_EQ(list.row(1).take, "7");

    // The first row has no row above it to copy from, so its points and its take number are
    // repeated as they are.
    list.selected = 1;
    ASSERT_TRUE(log_insert_take(list, scenes()));
    EXPECT_EQ(rows_text(), "3:0-90 3:0-90 3:90-90 3:500-600 ");
    EXPECT_NE(list.row(1).record, list.row(2).record) << "the first row is duplicated as a new record";
    EXPECT_EQ(list.total, 4);
    EXPECT_EQ(table_text(), "3:0-90/7 3:0-90/7 3:90-90/8 3:500-600/x ");
}

TEST_F(Takes, DelFlipsTheMarkAndRemoveMarksEveryTakeOfTheReel) {
    // The takes of reel 4 are records 1 and 3, with reel 5 between them. In index order they are
    // neighbours, so row 2 is the take at 900.
    log({{.roll = 4, .play_in = 0}, {.roll = 5, .play_in = 0}, {.roll = 4, .play_in = 900}});
    log_fill_rows(list, scenes(), 0);
    ASSERT_TRUE(log_flip_deleted(list, scenes(), 2));
    EXPECT_TRUE(list.row(2).deleted);
    ASSERT_TRUE(log_flip_deleted(list, scenes(), 2));
    EXPECT_FALSE(list.row(2).deleted);

    ASSERT_TRUE(log_remove_reel(list, scenes(), 4));
    EXPECT_EQ(table_text(), "*4:0-0/ *4:900-0/ 5:0-0/ ");
}

TEST_F(Takes, LazyLogCutsTheFileIntoTakesThatShareTheirEdges) {
    // The last take ends at the file's last frame, length - 1, so 1000 frames give 900-999. A
    // length that divides evenly, 900 by 450, leaves no empty third take, and 0 per take logs the
    // whole file as one.
    const struct {
        TimeCode length, per_take;
        const char* takes;
    } cases[] = {{1000, 450, "9:0-450/1 9:450-900/2 9:900-999/3 "},
                 {900, 450, "9:0-450/1 9:450-899/2 "},
                 {700, 0, "9:0-699/1 "}};
    for (const auto& c : cases) {
        // Both steps are needed between cases, since table_text also lists takes that are only
        // marked deleted. In the first case there is nothing to remove, and the call must still
        // succeed.
        ASSERT_TRUE(log_remove_reel_takes(scenes(), 9));
        ASSERT_TRUE(scenes().pack());
        ASSERT_GT(log_lazy_takes(list, scenes(), 9, c.length, c.per_take, "1     "), 0);
        EXPECT_EQ(table_text(), c.takes);
    }
    ASSERT_GT(log_lazy_takes(list, scenes(), 10, 900, 450, "1     "), 0);
    log_find_take(scenes(), 10, 450);
    const SceneRecord second = log_read_scene(scenes());
    EXPECT_EQ(second.description, "Scene 1      Take 2") << "the slate with its blanks";
    EXPECT_EQ(second.scene, 1);
    EXPECT_EQ(second.prefix, "");
}

TEST_F(Takes, SearchesStartAfterTheFirstVisibleTakeAndIgnoreCase) {
    log({{.roll = 1, .scene = 12, .description = "intro"},
         {.roll = 2, .scene = 5, .description = "A WIDE shot"},
         {.roll = 3, .scene = 12, .description = "close"}});
    log_fill_rows(list, scenes(), 0);
    const RecordNumber first = list.row(1).record;
    // Record 1 is scene 12 too, but the search begins after it and so finds record 3. A search
    // without a match returns 0, which is no record's number.
    EXPECT_EQ(log_find_scene(scenes(), first, 12), 3);
    EXPECT_EQ(log_find_description(scenes(), first, "wide"), 2);
    EXPECT_EQ(log_find_description(scenes(), first, "nowhere"), 0);
}

// Record numbers are not held in 16 bits: an edit far down a long log changes that take and no other.
TEST_F(Takes, RecordsBeyond32767AreEditedInPlace) {
    // The in points rise with the record numbers, so the last row in index order is also record
    // 33000. The writes are flushed once, after the loop.
    for (int take = 0; take < 33000; ++take)
        ASSERT_GT(log_write_scene(scenes(), {.roll = 1, .play_in = take}), 0);
    ASSERT_TRUE(scenes().flush());
    log_fill_rows(list, scenes(), log_page_target(list, scenes(), PageKey::End));
    EXPECT_EQ(list.row(6).record, 33000);
    list.selected = 6;
    list.row(6).image = 5;
    ASSERT_TRUE(log_point_to_image(list, scenes(), true));
    ASSERT_TRUE(scenes().go(33000));
    EXPECT_EQ(log_read_scene(scenes()).play_out, 5);
    // Record 232 is what 33000 becomes when only its low 15 bits are kept. Its out point must
    // still be 0 after the edit.
    ASSERT_TRUE(scenes().go(33000 - 32768));
    EXPECT_EQ(log_read_scene(scenes()).play_out, 0);
}

TEST(TakeList, CellsAndTimeCodesFollowTheColumns) {
    const TimeCodeRates pal = TimeCodeRates::at(25);
    // The digits are pairs of hours, minutes, seconds and frames, here one second and ten frames:
    // 25 + 10 = 35.
    int digits[8] = {0, 0, 0, 0, 0, 1, 1, 0};
    EXPECT_EQ(log_timecode_from_digits(digits, 25), 35);
    EXPECT_EQ(log_digit_timecode(35, pal), "00:00:01:10");
    EXPECT_EQ(log_digit_timecode(25 * 3600 * 11 + 25 * 61 + 3, pal), "11:01:01:03");
    const TakeRow row{.record = 1, .reel = 7, .deleted = true};
    EXPECT_EQ(log_cell_text(row, TakeColumn::File, pal), "*007");
    EXPECT_EQ(log_next_take_number("3"), "4");
    // Only a take that is a number above zero counts on; other text and "0" come back unchanged.
    EXPECT_EQ(log_next_take_number("x"), "x");
    EXPECT_EQ(log_next_take_number("0"), "0");

    const struct {
        int x;
        TakeColumn column;
    } columns[] = {{20, TakeColumn::File},   {100, TakeColumn::InPoint}, {200, TakeColumn::OutPoint},
                   {300, TakeColumn::Scene}, {340, TakeColumn::Take},    {500, TakeColumn::Description}};
    for (const auto& c : columns) EXPECT_EQ(log_column_at(c.x), c.column) << c.x;
    EXPECT_EQ(log_row_at(100, 80, 410), 1);
    EXPECT_EQ(log_row_at(100, 440, 410), 16);
    // Row 0 means that the point is on no row: y 60 lies above the first one, and x 700 lies
    // beside the list.
    EXPECT_EQ(log_row_at(100, 60, 410), 0);
    EXPECT_EQ(log_row_at(700, 80, 410), 0);
}

TEST(LoggerSettings, ReadBackAndDefaultWithoutAFile) {
    TestWorkstation workstation;
    log_settings() = {};
    log_load_config();
    EXPECT_FALSE(log_settings().limit_motion);
    log_settings() = {.limit_motion = true, .timecode_display = false};
    ASSERT_TRUE(log_save_config());
    EXPECT_EQ(dos_read_text(kLoggerSettingsFile), "1\n0\n");
    log_settings() = {};
    log_load_config();
    EXPECT_TRUE(log_settings().limit_motion);
    // Each case starts with both settings on, so a setting that the file does not give shows as 1.
    // Any number but 0 reads as on, as 7 and -1 do, and text that is no number reads as off. A
    // blank second line turns the time code off, while a missing one leaves it on. Lines after the
    // second are dropped on saving.
    for (const auto& [stored, written] : {std::pair<std::string, std::string>{"0\n7\n1\n", "0\n1\n"},
                                          {"x2\n", "0\n1\n"},
                                          {"", "1\n1\n"},
                                          {"-1 x\n\n", "1\n0\n"}}) {
        log_settings() = {.limit_motion = true, .timecode_display = true};
        ASSERT_TRUE(dos_write_text(kLoggerSettingsFile, stored));
        log_load_config();
        ASSERT_TRUE(log_save_config());
        EXPECT_EQ(dos_read_text(kLoggerSettingsFile), written) << stored;
    }

    EXPECT_EQ(log_layout_for(true).rows, 6);
    EXPECT_EQ(log_layout_for(true).wall_columns, 3);
    EXPECT_EQ(log_layout_for(false).rows, 16);
    // The threshold is one past the 16 rows.
    EXPECT_EQ(log_layout_for(false).command_threshold(), 17);
}

}  // namespace
}  // namespace kestrel
