// The Delete menu's work: EDL file sets with their titles, effect files, quick-view files.
#include <gtest/gtest.h>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/job_files.h"
#include "job/labels.h"
#include "mainmenu/utilities/deletions.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Checks what the Delete utilities remove and, just as much, what they must leave alone. A test
// puts small EDLs and other files in place, runs a deletion, and looks at the files, titles and
// events that remain. Place decides the outcome: a title outlives a deletion on A:, effects are
// sought in the job's directory on each drive, and quick-view files in the drive roots.
struct Deletions : testing::Test {
    TestWorkstation workstation;
    void SetUp() override { ASSERT_TRUE(job_create_files()); }
    // Writes an EDL of one event, a 10-frame dissolve carrying the effect number, and sets its
    // tape flag. A failed ASSERT leaves this function but not the test that called it, which goes
    // on with an incomplete EDL.
    static void save(int number, int fx_file, char flag) {
        EdlEvent event = edl_cut_event(kVideoTrack, 3, 100, 0, 60);
        event.transition = Transition::Dissolve;
        event.length = 10;
        event.fx_file = fx_file;
        ASSERT_TRUE(edl_db_write_all(edl_table_name(number), std::vector<EdlEvent>{event}));
        ASSERT_TRUE(edl_desttape_set(number, flag));
    }
};

TEST_F(Deletions, RemovedEdlsLoseTheirFilesAndTitlesOnlyOnTheHardDisk) {
    save(3, 0, kEditedTape);
    save(4, 0, kEditedTape);
    ASSERT_TRUE(dos_write_text(edl_companion_files(3).front(), "0 70 50 0\n"));
    ASSERT_TRUE(log_load_reel_labels());
    log_set_reel_label(3, "Rough cut");
    log_set_reel_label(4, "Fine cut");
    ASSERT_TRUE(log_save_reel_labels());
    // Only the table goes to A:, so the deletion there must succeed without companion files beside
    // it.
    ASSERT_TRUE(dos_copy_file("REEL004.DBF", "A:REEL004.DBF"));

    EXPECT_TRUE(util_delete_edls('A', {4}));
    EXPECT_FALSE(dos_file_exists("A:REEL004.DBF"));
    EXPECT_TRUE(util_delete_edls(dos_current_drive(), {3}));
    EXPECT_FALSE(edl_exists(3));
    EXPECT_FALSE(dos_file_exists(edl_companion_files(3).front()));
    // Loaded again, so that the titles compared are the saved ones and not those set in memory
    // above.
    ASSERT_TRUE(log_load_reel_labels());
    // A removed title reads as one blank, not as an empty string.
    EXPECT_EQ(log_reel_label(3), " ");
    EXPECT_EQ(log_reel_label(4), "Fine cut");
    EXPECT_TRUE(edl_exists(4));
}

TEST_F(Deletions, EffectMaintenanceRemovesEffectFilesAndClearsEditedEdlsOnly) {
    // The tape flag makes the difference: EDL 3 is marked as edited and its effect number 7 goes
    // back to 0, while EDL 4 keeps its 5.
    save(3, 7, kEditedTape);
    save(4, 5, kNonDropTape);
    ASSERT_TRUE(edl_desttape_set(8, kEditedTape));  // left behind by an EDL that was deleted
    ASSERT_TRUE(dos_write_text("SFXV007.AVS", "effect"));
    ASSERT_TRUE(dos_write_text("SFXV700.AVS", "not an effect number"));
    EXPECT_TRUE(util_clear_effects());
    EXPECT_FALSE(dos_file_exists("SFXV007.AVS"));
    // Three digits after SFXV are not enough for a file to be removed; the number must also be one
    // an effect can have.
    EXPECT_TRUE(dos_file_exists("SFXV700.AVS"));
    EXPECT_EQ(edl_db_read_all(edl_table_name(3)).value().front().fx_file, 0);
    EXPECT_EQ(edl_db_read_all(edl_table_name(4)).value().front().fx_file, 5);
}

// Each drive's copy of the job holds its effects; D:'s own current directory, its root here, is not the job.
TEST_F(Deletions, EffectMaintenanceLooksInTheJobOnEveryDriveAndNowhereElse) {
    for (const char* directory : {"C:\\FILM", "D:\\FILM"}) ASSERT_TRUE(dos_make_dir(directory));
    // This makes \FILM the current job, and the directory of the same name on D: then counts as
    // part of it.
    ASSERT_TRUE(dos_change_dir("C:\\FILM"));
    ASSERT_TRUE(job_create_files());
    ASSERT_TRUE(dos_write_text("D:\\FILM\\SFXV009.AVS", "effect"));
    ASSERT_TRUE(dos_write_text("D:\\SFXV008.AVS", "not the job's"));
    EXPECT_TRUE(util_clear_effects());
    EXPECT_FALSE(dos_file_exists("D:\\FILM\\SFXV009.AVS"));
    EXPECT_TRUE(dos_file_exists("D:\\SFXV008.AVS"));
}

TEST_F(Deletions, QuickViewFilesGoFromTheRootOfEveryHardDrive) {
    ASSERT_TRUE(dos_write_text("C:\\CLIP.VID", "x"));
    ASSERT_TRUE(dos_write_text("D:\\OTHER.VID", "x"));
    // This file lies in the same root as CLIP.VID, so it shows that the extension decides.
    ASSERT_TRUE(dos_write_text("C:\\KEEP.TXT", "x"));
    EXPECT_TRUE(util_delete_uqv_files());
    EXPECT_FALSE(dos_file_exists("C:\\CLIP.VID"));
    EXPECT_FALSE(dos_file_exists("D:\\OTHER.VID"));
    EXPECT_TRUE(dos_file_exists("C:\\KEEP.TXT"));
}

}  // namespace
}  // namespace kestrel
