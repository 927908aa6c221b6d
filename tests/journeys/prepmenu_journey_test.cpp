// The prepare menu as a user works it, where it goes wrong.
#include <gtest/gtest.h>

#include "platform/dos/file.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/scratch_folder.h"

namespace kestrel {
namespace {

// Makes the demo job, then leaves the workstation switched off.
void make_demo_job(Journey& journey) {
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run(R"(see "Main Menu")"));
    journey.restart();
}

// The load reports a damaged EDL itself; auto-log adds no second box about a scene log it never touched.
TEST(PrepMenuJourney, AnEdlThatCannotBeLoadedIsReportedOnce) {
    Journey journey;
    make_demo_job(journey);
    ASSERT_TRUE(dos_write_text("C:\\DEMO\\REEL001.DBF", "not a table at all"));
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run(R"(
        see "Main Menu"
        key P
        see "Prepare to Edit"
        key A
        see "Auto-Log EDL"
        key R
        see "Select EDL to Auto-Log"
        see "001 Built-in tape"
        key O
        see "Warning: This will remove all information"
        key O
        see "Database Error"
        key Enter
        gone "Database Error"
        wait idle
        gone "Auto-Log EDL Fails"
        gone "Auto-Logging EDL"
        see "Prepare to Edit"
        key Esc
        see "Main Menu"
    )"));
}

// An installation without the main menu: leaving the prepare menu tells why it cannot, in a box, and the
// menu goes on.
TEST(PrepMenuJourney, AFailedHandOverIsToldInABoxAndTheMenuGoesOn) {
    const ScratchFolder folder;
    const std::filesystem::path bin = folder.path() / "bin";
    std::filesystem::create_directories(bin);
    for (const char* program : {"drive", "kinload", "ks2"})
        std::filesystem::copy_file(build_program(program), bin / program);
    std::filesystem::create_directory_symlink(build_program("drive").parent_path().parent_path() / "share",
                                              folder.path() / "share");
    const std::filesystem::path script = folder.path() / "script";
    write_host_file(script, R"(
        see "Prepare to Edit"
        key Esc
        see "Error: Cannot Start Program"
        see "spawn error 2 kinload 1 ks1"
        key O
        gone "spawn error"
        gone "Getting Ready"
        see "Prepare to Edit"
        kill
    )");
    const CommandResult result =
        run_host_command({(bin / "drive").string(), "--studio", (folder.path() / "studio").string(),
                          "--program", "kinload 1 ks2", script.string()});
    EXPECT_EQ(result.exit_code, 0) << result.output;
}

}  // namespace
}  // namespace kestrel
