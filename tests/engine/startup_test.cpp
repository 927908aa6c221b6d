// Starting the engine: the one failure that a program handles itself, and the ones that stop it.
#include <gtest/gtest.h>

#include <tuple>
#include "engine/engine.h"

#include "platform/machine/program.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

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

}  // namespace
}  // namespace kestrel
