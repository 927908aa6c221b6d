/*
 * Runs XFRCPY through the DOS command line and checks that a list arrives unchanged on A:, while a
 * D: target, a missing source or no target at all gives a nonzero exit code.
 */
#include <gtest/gtest.h>

#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(TransferCopy, CopiesAListToTheFloppyAndRefusesOtherTargets) {
    TestWorkstation workstation;
    ASSERT_TRUE(dos_write_text("LST004.EDL", "TITLE: X\r\n"));
    EXPECT_EQ(dos_run_command("XFRCPY LST004.EDL A: > NUL"), 0);
    EXPECT_EQ(dos_read_text("A:LST004.EDL"), "TITLE: X\r\n");
    EXPECT_NE(dos_run_command("XFRCPY LST004.EDL D:"), 0);
    EXPECT_NE(dos_run_command("XFRCPY MISSING.EDL B:"), 0);
    EXPECT_NE(dos_run_command("XFRCPY LST004.EDL"), 0);
}

}  // namespace
}  // namespace kestrel
