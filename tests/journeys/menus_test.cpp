// The two menus from the first start: jobs, the prepare menu, a title, help, and the way out.
#include <gtest/gtest.h>

#include "job/desttape.h"
#include "job/job_directory.h"
#include "job/job_files.h"
#include "job/labels.h"
#include "job/scene_table.h"
#include "media/still_file.h"
#include "platform/deck/built_in_tape.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/journey.h"

namespace kestrel {
namespace {

// A 320 x 240 Targa: a white band on a clear ground.
std::string title_picture() {
    // The string starts as 18 zero bytes, the length of a Targa header, so only the fields that
    // are not zero are set below. Type 2 is uncompressed true colour.
    std::string file(18, '\0');
    file[2] = 2;
    // Width and height are stored low byte first: 320 is 0x140, so byte 12 gets 0x40 and byte 13
    // gets 1. The height of 240 fits in byte 14, and byte 15 stays zero.
    file[12] = static_cast<char>(320 & 0xFF);
    file[13] = static_cast<char>(320 >> 8);
    file[14] = static_cast<char>(240);
    file[16] = 32;
    file[17] = 8;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Rows 100 to 139 lie in the exact middle of 240, so the band is in the same place
            // whether the rows are read from the top or from the bottom.
            const bool band = y >= 100 && y < 140;
            // Every pixel is white and only the fourth byte, the alpha, tells band from ground.
            // The braces give four separate characters, so the zero alpha is kept and does not end
            // a string.
            file += std::string{'\xff', '\xff', '\xff', band ? '\xff' : '\0'};
        }
    }
    return file;
}

TEST(MenusJourney, JobsPrepareTitleHelpAndExit) {
    Journey journey;
    write_host_file(journey.studio() / "floppy-a" / "title.tga", title_picture());
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("menus-jobs-and-title.txt"));
    // The end is an optional that stays empty while the program runs, and the checks below
    // dereference it, so the wait has to come first.
    ASSERT_TRUE(
        journey.driver().wait_until([&] { return journey.driver().end().has_value(); }, "ks1 to end"));
    EXPECT_EQ(journey.driver().end()->exit_code, 0);
    EXPECT_EQ(journey.driver().end()->message, "EXIT");

    EXPECT_TRUE(still_load("C:\\DEMO\\STIL002.UVI"));
    EXPECT_FALSE(dos_file_info("C:\\NEWS"));
    EXPECT_FALSE(dos_file_info("D:\\NEWS"));
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(MenusJourney, ToolsOfThePrepareMenuReturnToIt) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("menus-prepare-tools.txt"));
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(MenusJourney, HelpOnIconsButtonsAndFieldsOpensTheirTopics) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("menus-help.txt"));
}

TEST(MenusJourney, AnOpticalDiskIsPreparedAndMounted) {
    StudioSettings settings;
    // Drives count from A as 0, so index 4 is the E: that is checked below.
    settings.drives[4] = {DriveMedium::Optical, DiskController::Scsi, 20};
    Journey journey(settings);
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("menus-optical.txt"));
    EXPECT_TRUE(dos_dir_exists("E:\\DEMO"));
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(MenusJourney, AutoLogCarriesTheReelsTakesBackToItsTape) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("menus-auto-log.txt"));
    journey.driver().stop();
    // The scene table is opened without a path, so the job's folder has to be the current one.
    ASSERT_TRUE(dos_change_dir("C:\\DEMO"));
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes);
    int on_tape = 0;
    for (bool more = scenes->top(); more; more = scenes->skip())
        on_tape += log_read_scene(*scenes).roll == 100;
    // The expected count comes from the tape's own shot list, so the test still holds if shots are
    // added to the tape.
    EXPECT_EQ(on_tape, static_cast<int>(deck_built_in_shots(kNtscRate).size()));
    scenes->close();
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(MenusJourney, RemovingTheCurrentJobLeavesAMenuThatStillWorks) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("menus-remove-current.txt"));
    journey.driver().stop();
    // A job can have a folder on both drives, so both are checked.
    EXPECT_FALSE(dos_file_info("C:\\DEMO"));
    EXPECT_FALSE(dos_file_info("D:\\DEMO"));
    EXPECT_TRUE(dos_file_exists("C:\\FRESH\\SCENES.DBF"));
    EXPECT_FALSE(dos_file_info("C:\\UNDO"));
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(MenusJourney, OpticalDrivesWithoutDisksAreReported) {
    StudioSettings settings;
    settings.drives[4] = settings.drives[5] = {DriveMedium::Optical, DiskController::Scsi, 20};
    Journey journey(settings);
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("menus-two-optical.txt"));
}

TEST(MenusJourney, TheStudioReopensInTheJobLastUsed) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    // The raw string needs a delimiter of its own, because the text contains a bracket followed by
    // a quote, which would end a plain one.
    ASSERT_TRUE(journey.run(R"script(
        see "(C:\DEMO)"
        key J
        key N
        see "Job"
        type LATER
        key Enter
        see "(C:\LATER)"
    )script"));
    // The second start can know of LATER only from what the first run left in the studio.
    journey.restart();
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run(R"script(see "(C:\LATER)")script"));
}

// What a capture left in the job is taken in when the catalogue is rebuilt, here after a change of job.
TEST(MenusJourney, TheCatalogueRebuildTakesInTheCaptureLogs) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run(R"(see "Main Menu")"));
    ASSERT_TRUE(dos_make_dir("C:\\HARBOUR"));
    ASSERT_TRUE(job_create_files("C:\\HARBOUR"));
    // All three files speak of reel 2. The name is padded with blanks here, yet the label is
    // expected below without them.
    ASSERT_TRUE(dos_write_text("C:\\HARBOUR\\captname.out", "002 Harbour             \n"));
    ASSERT_TRUE(dos_write_text("C:\\HARBOUR\\capttc.out", "002 012 000000000 000000300 000108000 1 7\n"));
    ASSERT_TRUE(dos_write_text("C:\\HARBOUR\\captlog.out", "002 000000000 000000300 |5      |1    |Boats\n"));
    ASSERT_TRUE(journey.run(R"script(
        key J
        key C
        see "Select a Job"
        click "HARBOUR"
        key O
        see "(C:\HARBOUR)"
    )script"));
    journey.driver().stop();
    ASSERT_TRUE(dos_change_dir("C:\\HARBOUR"));
    EXPECT_FALSE(dos_file_exists("captlog.out"));
    EXPECT_EQ(menu_desttape_flag(2), kDropFrameTape);
    // The labels are loaded afresh from the current job before one is looked up.
    log_load_reel_labels();
    EXPECT_EQ(log_reel_label(2), "Harbour");
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes);
    // The logged shot starts at frame 0 of reel 2, so the lookup at that frame must find it.
    const std::optional<SceneRecord> take = log_take_starting_by(*scenes, 2, 0);
    ASSERT_TRUE(take);
    EXPECT_EQ(take->description, "Boats");
    scenes->close();
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
