// What the small tools share on their text screen.
#include <gtest/gtest.h>

#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/graphics/keys.h"
#include "platform/graphics/outside.h"
#include "support/test_workstation.h"
#include "tools/common/tool_screen.h"

namespace kestrel {
namespace {

// Checks the progress line with its Esc test, and the frame that a script tool runs in: read the
// script, hand its text to the tool's function, write the answer to the result file and turn it
// into an exit code. Both work on the emulated text screen and key queue.
TEST(ToolScreen, ALongRunShowsHowFarItHasComeAndOnlyEscStopsIt) {
    TestWorkstation workstation;
    tool_open_text_screen("Mixing the sound");
    EXPECT_FALSE(tool_stopped("Mixing", 30, 300));
    // The screen still says 30 after this call, so the progress line is not redrawn for every
    // frame.
    EXPECT_FALSE(tool_stopped("Mixing", 31, 300));
    EXPECT_EQ(dos_screen_text(), "Mixing the sound\n\n\nMixing frame 30 of 300  (Esc stops)");

    ASSERT_TRUE(gfx_post_key(*key_from_name("A")));
    EXPECT_FALSE(tool_stopped("Making", 32, 300));
    // The other key was taken from the queue, not left there to hide a later Esc.
    EXPECT_FALSE(dos_key_waiting());
    ASSERT_TRUE(gfx_post_key(*key_from_name("Esc")));
    EXPECT_TRUE(tool_stopped("Making", 60, 300));
    EXPECT_EQ(dos_screen_text(), "Mixing the sound\n\n\nMaking frame 60 of 300  (Esc stops)");
}

// The result file ends its last line, whatever the script's work left, and the exit code says how it went.
TEST(ToolScreen, AScriptToolLeavesItsResultAndSaysWhetherItSucceeded) {
    TestWorkstation workstation;
    const auto tool = [](std::string result) {
        // The result is captured by value because the returned tool outlives this call.
        return ScriptTool{"MIXIT", "Mixing", "mix.out", [result](std::string_view script) {
                              return script == "mix\n" ? result : "Not a mix";
                          }};
    };
    ASSERT_TRUE(dos_write_text("mix.dvi", "mix\n"));
    ASSERT_TRUE(dos_write_text("other.dvi", "other\n"));
    EXPECT_EQ(tool_script_main(tool("No Error"), {}), 1);
    EXPECT_EQ(dos_screen_text(), "Usage: MIXIT SCRIPT [PROGRAM ARGUMENTS...]");
    EXPECT_EQ(tool_script_main(tool("No Error\nFrames: 30\n"), {"mix.dvi"}), kExitSuccess);
    // A result that already ends its line gets no second line end; the next run's "No Error" has
    // one added.
    EXPECT_EQ(dos_read_text("mix.out"), "No Error\nFrames: 30\n");
    EXPECT_EQ(dos_screen_text(), "Mixing");
    EXPECT_EQ(tool_script_main(tool("No Error"), {"mix.dvi"}), kExitSuccess);
    EXPECT_EQ(dos_read_text("mix.out"), "No Error\n");
    EXPECT_EQ(tool_script_main(tool("No Error"), {"other.dvi"}), 1);
    EXPECT_EQ(dos_read_text("mix.out"), "Not a mix\n");
    // The script cannot be read, so the tool's function is not reached, but the result file still
    // gives the reason.
    EXPECT_EQ(tool_script_main(tool("No Error"), {"none.dvi"}), 1);
    EXPECT_EQ(dos_read_text("mix.out"), "Cannot read none.dvi\n");
}

}  // namespace
}  // namespace kestrel
