// drive from the outside: a script that operates two programs across a hand-over, and failing scripts.
#include <gtest/gtest.h>

#include "support/host.h"
#include "support/scratch_folder.h"

namespace kestrel {
namespace {

// Three clicks are sent, yet the program is expected to report 2, the last at 320,240. Enter then
// hands over to the second program, whose text must show what the first one collected. The quotes
// inside that step's text stand unescaped.
constexpr std::string_view kRelay = R"(# Draw, type, click, hand over.
see "Relay: type, click"
type Kestrel 1
see "Typed: Kestrel 1"
click 100 200
click right 300 300
click 320 240
see "Clicks: 2, the last at 320,240"
shot first.png
key Enter
see "Found RELAY: typed "Kestrel 1", 2 clicks"
gone "Clicks:"
shot second.png
)";

// The studio path is built from the folder, so the folder must stay declared first.
struct Drive : testing::Test {
    ScratchFolder folder;
    std::filesystem::path studio = folder.path() / "studio";

    // Runs the real tool as a separate process. The studio is kept between calls within a test,
    // while the script file is written anew each time.
    CommandResult drive(std::string_view script, const std::string& program = "relay_first") {
        const std::filesystem::path path = folder.path() / "script";
        write_host_file(path, script);
        return run_host_command({build_program("drive").string(), "--studio", studio.string(), "--program",
                                 program, path.string()});
    }
};

TEST_F(Drive, AScriptOperatesProgramsAcrossAHandOver) {
    // The relay script leaves the second program running; this extra Enter ends it, and its
    // closing message becomes the tool's output.
    const CommandResult result = drive(std::string(kRelay) + "key Enter\n");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(result.output,
              "relay_second found RELAY: typed \"Kestrel 1\", 2 clicks, the last at 320,240\n");
    const std::string first = read_host_file(studio / "first.png");
    const std::string second = read_host_file(studio / "second.png");
    EXPECT_TRUE(first.starts_with("\x89PNG") && second.starts_with("\x89PNG"));
    // One picture is taken before the hand-over and one after it, so equal files would mean that
    // the screen was never redrawn.
    EXPECT_NE(first, second);
    EXPECT_EQ(disk_image_faults(studio / "c.img"), "");
}

TEST_F(Drive, AFailingStepShowsTheLineTheScreenAndAPicture) {
    const std::pair<std::string, std::string> failures[] = {
        {"see \"Nothing like this\"", "line 2: see \"Nothing like this\"\n"},
        {"frobnicate", "line 2: frobnicate\nthere is no such step"},
        {"click 10", "line 2: click 10\nexpected X Y or \"Text\""},
        {"key Enter\nkey Esc\nwait 5", "relay_second ended with code 3"},
    };
    for (const auto& [step, complaint] : failures) {
        // The runs share one studio, so a picture left by the previous case would satisfy the
        // check below.
        std::filesystem::remove(studio / "failure.png");
        const CommandResult result = drive("see \"Relay\"\n" + step + "\n");
        EXPECT_EQ(result.exit_code, 1) << step;
        EXPECT_NE(result.output.find(complaint), std::string::npos) << result.output;
        EXPECT_TRUE(std::filesystem::exists(studio / "failure.png")) << step;
    }
    EXPECT_NE(drive("wait 1\nsee \"Gone for good\"\n").output.find("The screen shows:\nRelay: type, click"),
              std::string::npos);
}

// The step after kill could only fail, and would turn the exit code into 1. Code 0 and empty
// output thus show that the script stopped there without complaint.
TEST_F(Drive, KillEndsTheProgramAndTheScriptAsACrashWould) {
    const CommandResult result = drive("see \"Relay\"\nkill\nsee \"never reached\"\n");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(disk_image_faults(studio / "c.img"), "");
}

TEST_F(Drive, MistakenOptionsAreRefused) {
    // In turn: no script, an unknown option, two scripts, and a script that cannot be read. Code 2
    // keeps these apart from a run that failed, which gives 1.
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{}, {"--speedy", "x"}, {"a", "b"}, {"missing-script"}}) {
        std::vector<std::string> command = {build_program("drive").string(), "--studio", studio.string()};
        command.insert(command.end(), options.begin(), options.end());
        const CommandResult result = run_host_command(command);
        EXPECT_EQ(result.exit_code, 2) << result.output;
        EXPECT_TRUE(result.output.starts_with("drive: ")) << result.output;
    }
}

}  // namespace
}  // namespace kestrel
