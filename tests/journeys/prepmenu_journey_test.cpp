// The prepare menu as a user works it, where it goes wrong.
#include <gtest/gtest.h>

#include "platform/dos/file.h"
#include "support/journey.h"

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

}  // namespace
}  // namespace kestrel
