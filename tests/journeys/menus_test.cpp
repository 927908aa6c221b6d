// The two menus from the first start: jobs, the prepare menu, a title, help, and the way out.
#include <gtest/gtest.h>

#include "job/job_directory.h"
#include "job/scene_table.h"
#include "media/still_file.h"
#include "platform/deck/built_in_tape.h"
#include "platform/dos/directory.h"
#include "support/host.h"
#include "support/journey.h"

namespace kestrel {
namespace {

// A 320 x 240 Targa: a white band on a clear ground.
std::string title_picture() {
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = static_cast<char>(320 & 0xFF);
    file[13] = static_cast<char>(320 >> 8);
    file[14] = static_cast<char>(240);
    file[16] = 32;
    file[17] = 8;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool band = y >= 100 && y < 140;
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

TEST(MenusJourney, AnOpticalDiskIsPreparedAndMounted) {
    StudioSettings settings;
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
    ASSERT_TRUE(dos_change_dir("C:\\DEMO"));
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes);
    int on_tape = 0;
    for (bool more = scenes->top(); more; more = scenes->skip())
        on_tape += log_read_scene(*scenes).roll == 100;
    EXPECT_EQ(on_tape, static_cast<int>(deck_built_in_shots(kNtscRate).size()));
    scenes->close();
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
