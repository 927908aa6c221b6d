// Starting the engine: the one failure that a program handles itself, and the ones that stop it.
#include <gtest/gtest.h>

#include <tuple>
#include "engine/engine.h"
#include "engine/file_play.h"

#include "platform/machine/program.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

TEST(EngineStartup, WithoutACatalogueItSaysSoAndDoesNothingElse) {
    TestWorkstation workstation;
    EXPECT_FALSE(rtv_startup({.input = {}}));
    rtv_shutdown();  // harmless when it never started
    make_test_job();
    EXPECT_TRUE(rtv_startup({.input = {}}));
    rtv_shutdown();
    rtv_shutdown();
}

TEST(EngineStartup, WithoutExpandedMemoryItStopsTheProgram) {
    TestWorkstation workstation({.ems_pages = 0});
    EXPECT_EXIT(std::ignore = rtv_startup({.input = {}}), testing::ExitedWithCode(kExitFatal), "");
    EXPECT_EQ(workstation.last_message(), "Durod Fatal error 110.");
}

// By default the engine takes the toolkit's input, as the programs have it.
TEST(EngineStartup, ProgramsLendTheToolkitsInput) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 1, .frames = 30});
    ui_input_start(false);
    ASSERT_TRUE(rtv_startup());
    rtv_build_file_events(1);
    PlayRequest& request = rtv_request();
    request.out_limit = 29;
    request.start = 3;
    request.speed = kNormalSpeed;
    ui_event_post({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, 'q', 0});
    EXPECT_LT(rtv_play(), 10u) << "the q ended play";
    rtv_shutdown();
    ui_input_stop();
}

}  // namespace
}  // namespace kestrel
