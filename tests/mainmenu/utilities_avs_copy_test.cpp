// Copying AVS files and their EDLs to another job, and naming a file brought in from elsewhere.
#include <gtest/gtest.h>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/job_files.h"
#include "mainmenu/utilities/avs_copy.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Checks three utilities that bring media into a job: copying the AVS files of a reel, copying an
// EDL with what belongs to it, and naming an imported file. A test begins in C:\JOB, with C:\OTHER
// as an empty target. The list from util_avs_source_files is what util_copy_files_into takes, so
// the first test feeds one into the other. Refusals are checked together with the files they must
// leave unchanged.
struct AvsCopy : testing::Test {
    TestWorkstation workstation{SupportFiles::Installed};
    void SetUp() override {
        make_test_job();
        ASSERT_TRUE(dos_make_dir("C:\\OTHER"));
    }
};

TEST_F(AvsCopy, EveryStreamIsCopiedToTheOtherJobAndNeverOntoItself) {
    make_test_reel({.number = 3, .frames = 20, .sound = TestSound::Stereo});
    make_test_reel({.number = 4, .frames = 20, .drive = 'D', .sound = TestSound::None});
    // The picture comes first, then left and right sound. The order counts, because the list is
    // compared whole here and again below as the list of failed copies.
    const std::vector<std::string> files = util_avs_source_files(3);
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\JOB\\REEL003.AVS", "C:\\JOB\\AUDL003.AVS",
                                               "C:\\JOB\\AUDR003.AVS"}));
    // Reel 4 was made on D:, so its path carries that drive, and a silent reel adds no sound file.
    EXPECT_EQ(util_avs_source_files(4), std::vector<std::string>{"D:\\JOB\\REEL004.AVS"});
    make_test_reel({.number = 5, .frames = 20, .sound = TestSound::Mono});
    EXPECT_EQ(util_avs_source_files(5),
              (std::vector<std::string>{"C:\\JOB\\REEL005.AVS", "C:\\JOB\\AUDM005.AVS"}));

    std::vector<std::string> failed;
    EXPECT_TRUE(util_copy_files_into(files, "C:\\OTHER", failed));
    for (const std::string name : {"REEL003.AVS", "AUDL003.AVS", "AUDR003.AVS"})
        EXPECT_EQ(dos_read_file("C:\\OTHER\\" + name), dos_read_file("C:\\JOB\\" + name)) << name;

    // Into its own job, or where there is no directory, each copy fails and is named.
    const std::optional<std::vector<uint8_t>> before = dos_read_file("C:\\JOB\\REEL003.AVS");
    // The lower-case spelling names the same directory, so a plain comparison of the two texts
    // would miss that the copy goes onto itself.
    for (const char* directory : {"C:\\JOB", "c:\\job", "C:\\NOWHERE"}) {
        // Emptied for each round, so that the names compared below come from this call alone.
        failed.clear();
        EXPECT_FALSE(util_copy_files_into(files, directory, failed)) << directory;
        EXPECT_EQ(failed, files);
    }
    // A copy that opened its target before seeing that it was also the source would have emptied
    // this file.
    EXPECT_EQ(dos_read_file("C:\\JOB\\REEL003.AVS"), before);
}

TEST_F(AvsCopy, AnEdlGoesWithItsOverlayListMixFilesAndTapeFlag) {
    ASSERT_TRUE(edl_db_write_all(edl_table_name(3),
                                 std::vector<EdlEvent>{edl_cut_event(kVideoTrack, 3, 100, 0, 60)}));
    ASSERT_TRUE(edl_desttape_set(3, kDropFrameTape));
    // The overlay list and the first mix file go along; the old EDL's index and other mix files go.
    const std::vector<std::string> companions = edl_companion_files(3);
    // The list holds mix files from the front and the overlay list at the back. These are
    // references into companions, which must stay unchanged while they are used.
    const std::string& overlay = companions.back();
    const std::string& mix = companions.front();
    const std::string& stale = companions[1];
    ASSERT_TRUE(dos_write_text(overlay, "0 70 50 0\n"));
    ASSERT_TRUE(dos_write_text(mix, "mix\n"));
    // The source job has no such mix file. Left in the target, the old one would be taken for part
    // of the copied EDL.
    ASSERT_TRUE(dos_write_text("C:\\OTHER\\" + stale, "old mix\n"));
    ASSERT_TRUE(dos_write_text("C:\\OTHER\\REEL003.NDX", "old index"));
    EXPECT_TRUE(util_copy_edl_to_job(3, "OTHER"));
    EXPECT_EQ(dos_read_file("C:\\OTHER\\REEL003.DBF"), dos_read_file("REEL003.DBF"));
    EXPECT_EQ(dos_read_text("C:\\OTHER\\" + overlay), "0 70 50 0\n");
    EXPECT_EQ(dos_read_text("C:\\OTHER\\" + mix), "mix\n");
    EXPECT_FALSE(dos_file_exists("C:\\OTHER\\" + stale));
    EXPECT_FALSE(dos_file_exists("C:\\OTHER\\REEL003.NDX"));
    // The flag is read from the job in the current directory, so the test steps into the target,
    // then back, because the refusals below are meant from C:\JOB.
    ASSERT_TRUE(dos_change_dir("C:\\OTHER"));
    EXPECT_EQ(menu_desttape_flag(3), kDropFrameTape);
    ASSERT_TRUE(dos_change_dir("C:\\JOB"));

    EXPECT_FALSE(util_copy_edl_to_job(3, "JOB"));
    EXPECT_FALSE(util_copy_edl_to_job(3, "MISSING"));
    EXPECT_FALSE(util_copy_edl_to_job(8, "OTHER"));  // no such EDL
}

TEST_F(AvsCopy, AnImportedFileTakesAFreeNumberOrKeepsItsName) {
    make_test_reel({.number = 3, .frames = 10, .has_video = false, .sound = TestSound::Mono});
    ASSERT_TRUE(dos_write_text("FOREIGN.AVS", "sound"));
    ASSERT_TRUE(dos_write_text("REEL007.AVS", "not catalogued"));
    // Reel 3 has sound and no picture, yet its number is taken even for a file that would become
    // REEL003.AVS.
    EXPECT_EQ(util_name_import("C:\\JOB", "FOREIGN.AVS", 3), AvsImport::NumberTaken);
    // No reel has number 7, but a file of that name lies there, which gives a different answer
    // from a taken number.
    EXPECT_EQ(util_name_import("C:\\JOB", "FOREIGN.AVS", 7), AvsImport::NameTaken);
    // This file is the sound of reel 3, and a new name would part it from its reel.
    EXPECT_EQ(util_name_import("C:\\JOB", "AUDM003.AVS", 9), AvsImport::InUse);
    EXPECT_TRUE(dos_file_exists("AUDM003.AVS"));
    EXPECT_EQ(dos_read_text("REEL007.AVS"), "not catalogued");
    EXPECT_TRUE(dos_file_exists("FOREIGN.AVS"));
    EXPECT_EQ(util_name_import("C:\\JOB", "REEL007.AVS", 7), AvsImport::Ready);  // it has that name already
    EXPECT_EQ(util_name_import("C:\\JOB", "FOREIGN.AVS", 8), AvsImport::Ready);
    EXPECT_EQ(dos_read_text("REEL008.AVS"), "sound");
    EXPECT_FALSE(dos_file_exists("FOREIGN.AVS"));
}

}  // namespace
}  // namespace kestrel
