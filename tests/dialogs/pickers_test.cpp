// What the EDL and reel pickers list.
#include <gtest/gtest.h>

#include "dialogs/edl_picker.h"
#include "dialogs/optical_drives.h"
#include "dialogs/reel_picker.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/labels.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// EDLs 3 and 12 carry tape flags, 5 is marked as edited and 7 has no flag. Captured therefore
// leaves out 5, Edited leaves out 3 and 12, and the unmarked 7 appears in both lists.
TEST(EdlPicker, ListsByTheFlagOfTheDestinationTapeList) {
    TestWorkstation workstation;
    make_test_job();
    const EdlEvent event{.number = 1, .roll = 1, .play_out = 30, .record_out = 30};
    for (const int number : {3, 5, 7, 12})
        ASSERT_TRUE(edl_db_write_all(edl_table_name(number), std::span(&event, 1)));
    ASSERT_TRUE(edl_desttape_set(3, kDropFrameTape));
    ASSERT_TRUE(edl_desttape_set(5, kEditedTape));
    ASSERT_TRUE(edl_desttape_set(12, kNonDropTape));
    // The label is saved and loaded again before listing, so the test covers that round trip too.
    log_set_reel_label(12, "Harbour");
    ASSERT_TRUE(log_save_reel_labels());
    log_load_reel_labels();

    const auto numbers = [](EdlListKind kind) {
        std::vector<int> listed;
        for (const std::string& line : prep_list_edls_by_flag("C:reel???.dbf", kind))
            listed.push_back(log_listed_number(line));
        return listed;
    };
    EXPECT_EQ(numbers(EdlListKind::Captured), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(numbers(EdlListKind::Edited), (std::vector<int>{5, 7}));
    EXPECT_EQ(numbers(EdlListKind::All), (std::vector<int>{3, 5, 7, 12}));
    const FileNameList all = prep_list_edls_by_flag("C:reel???.dbf", EdlListKind::All);
    // The text is 11 characters long and the cut allows 12, so this also proves that nothing
    // follows the label.
    EXPECT_EQ(all.back().substr(0, 12), "012 Harbour");
    EXPECT_TRUE(prep_list_edls_by_flag("D:reel???.dbf", EdlListKind::All).empty());
}

// The editor's Load Capture EDL lists the tables as the directory holds them, Load Edit EDL sorted.
TEST(EdlPicker, ListsInDirectoryOrderOnRequest) {
    TestWorkstation workstation;
    make_test_job();
    const EdlEvent event{.number = 1, .roll = 1, .play_out = 30, .record_out = 30};
    // Written out of numerical order on purpose: with 3, 7, 12 both orders would look alike and
    // the test could not tell them apart.
    for (const int number : {12, 3, 7})
        ASSERT_TRUE(edl_db_write_all(edl_table_name(number), std::span(&event, 1)));
    log_load_reel_labels();

    const auto numbers = [](ListOrder order) {
        std::vector<int> listed;
        for (const std::string& line : prep_list_edls_by_flag("C:reel???.dbf", EdlListKind::All, order))
            listed.push_back(log_listed_number(line));
        return listed;
    };
    EXPECT_EQ(numbers(ListOrder::Directory), (std::vector<int>{12, 3, 7}));
    EXPECT_EQ(numbers(ListOrder::Sorted), (std::vector<int>{3, 7, 12}));
}

// The three reels differ in drive, picture and sound, so that each column of the list is seen both
// filled and blank.
TEST(ReelPicker, ShowsEachReelsTracksAndDrives) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 2, .frames = 10, .sound = TestSound::Stereo});
    make_test_reel({.number = 4, .frames = 10, .drive = 'D', .sound = TestSound::None});
    make_test_reel({.number = 6, .frames = 10, .has_video = false, .sound = TestSound::Mono});

    // The caller supplies the labels through this function; an empty one leaves the end of the
    // line bare.
    const std::vector<std::string> lines =
        ui_avs_file_lines([](int reel) { return reel == 2 ? "Harbour" : ""; });
    ASSERT_EQ(lines.size(), 3u);
    // After the number come three pairs of track letter and drive letter: VC is video on C, LC and
    // RC are the two sound tracks. A missing track leaves two blanks, so the columns stay aligned:
    // reel 4 has VD and four blanks, while reel 6 starts with two blanks before MC.
    EXPECT_EQ(lines[0], "002 VCLCRC Harbour");
    EXPECT_EQ(lines[1], "004 VD     ");
    EXPECT_EQ(lines[2].substr(0, 10), "006   MC  ");
    EXPECT_TRUE(ui_reel_is_stereo(2));
    EXPECT_FALSE(ui_reel_is_stereo(6));
    // Reel 3 was never made, so there are no letters to give.
    EXPECT_FALSE(ui_avs_track_letters(3));
}

TEST(OpticalDrives, AreNamedFromAUpward) {
    EXPECT_EQ(optical_drive_letters(0), "");
    // Bit 0 is A, so bits 4 and 5 give E and F, and bit 25 below gives Z.
    EXPECT_EQ(optical_drive_letters(0b110000), "EF");
    EXPECT_EQ(optical_drive_letters(1u << 25 | 1), "AZ");
}

}  // namespace
}  // namespace kestrel
