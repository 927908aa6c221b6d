// kestrel from the outside: its options and studio, what it passes on from the last program, and the real
// window on a virtual display, operated with xdotool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/text.h"
#include "console/layout.h"
#include "support/host.h"
#include "support/relay.h"
#include "support/scratch_folder.h"
#include "support/virtual_display.h"

namespace kestrel {
namespace {

const std::string kInUse =
    " is already in use, by another Kestrel window: close that window first, or open another studio with "
    "--studio DIR\n";

// The window's host libraries (X, D-Bus, sound) keep memory to the end, which the leak checker of a sanitized
// build would take for our leaks, and then lose the exit code.
const std::string kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";
constexpr double kPatience = 60;  // seconds, ample even for a sanitized build on a busy host

struct Kestrel : testing::Test {
    ScratchFolder folder;
    std::filesystem::path studio = folder.path() / "studio";

    std::unique_ptr<HostProcess> start(const std::vector<std::string>& options,
                                       std::vector<std::string> environment = {}) const {
        std::vector<std::string> command = {build_program("kestrel").string(), "--studio", studio.string()};
        command.insert(command.end(), options.begin(), options.end());
        environment.push_back(kNoLeakCheck);
        return std::make_unique<HostProcess>(command, environment);
    }

    CommandResult run(const std::vector<std::string>& options,
                      const std::vector<std::string>& environment = {}) {
        const std::optional<CommandResult> result = start(options, environment)->wait(kPatience);
        return result.value_or(CommandResult{.output = "(still running)"});
    }
};

TEST_F(Kestrel, MistakesInOptionsOrStudioAreClearErrors) {
    const CommandResult help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    for (const char* line : {"Usage: kestrel", "--studio DIR", "--tape FILE", "F12"}) {
        EXPECT_NE(help.output.find(line), std::string::npos) << line;
    }
    EXPECT_FALSE(std::filesystem::exists(studio)) << "help alone makes no studio";

    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--frobnicate"}, "kestrel: unknown option --frobnicate; try --help\n"},
        {{"--tape"}, "kestrel: --tape needs a value; try --help\n"},
        {{"--program", " "}, "kestrel: --program needs a value; try --help\n"},
    };
    for (const auto& [options, complaint] : mistakes) {
        const CommandResult result = run(options);
        EXPECT_EQ(result.exit_code, 2) << options.front();
        EXPECT_EQ(result.output, complaint);
    }

    std::filesystem::create_directories(studio);
    write_host_file(studio / "kssys.ini", "Standard = PAL\nMonitors = 3 ; too many\n");
    CommandResult result = run({});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, "kestrel: " + (studio / "kssys.ini").string() +
                                 ", line 2, \"Monitors = 3\": Monitors must be 1 to 2\n");
    EXPECT_FALSE(std::filesystem::exists(studio / "c.img")) << "nothing is made from bad settings";

    std::filesystem::remove(studio / "kssys.ini");
    const int lock = open(studio.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    result = run({});
    close(lock);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, "kestrel: the studio " + studio.string() + kInUse);

    const std::string junk = (folder.path() / "junk.mov").string();
    write_host_file(junk, "junk");
    const std::pair<std::string, std::string> tapes[] = {
        {"/nonexistent.mov", "no such file"}, {junk, "not a video or sound file that can be read"}};
    for (const auto& [tape, complaint] : tapes) {
        result = run({"--tape", tape});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.output, "kestrel: " + tape + ": " + complaint + "\n");
    }
}

TEST_F(Kestrel, WithoutADisplayItSaysSo) {
    const CommandResult result = run({"--program", "relay_first"},
                                     {"DISPLAY=:9999", "WAYLAND_DISPLAY=none-such", "XDG_RUNTIME_DIR=/tmp"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(result.output.ends_with("kestrel: cannot open a window: there is no display\n"))
        << result.output;
}

TEST_F(Kestrel, AStudioThatIsOpenIsRefused) {
    const auto first = start({"--program", "relay_first"}, {"SDL_VIDEODRIVER=offscreen"});
    for (int tries = 0; tries < 600 && !std::filesystem::exists(studio / "c.img"); ++tries) usleep(50'000);
    const CommandResult second = run({}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_EQ(second.output, "kestrel: the studio " + studio.string() + kInUse);
    EXPECT_FALSE(first->wait(0)) << "the first runs on";
}

// With a display that shows nothing, programs that need no input run to their end.
TEST_F(Kestrel, TheLastProgramsMessageAndExitCodeArePassedOn) {
    const std::vector<std::string> hidden = {"SDL_VIDEODRIVER=offscreen"};
    const std::tuple<std::string, int, std::string> cases[] = {
        {"relay_first chain 3", 0, "relay_first: 3 hand-overs\n"},
        {"relay_second", kRelayMissingCode, "relay_second: no handle is named RELAY\n"},
        {"nosuch", 1, "kestrel: cannot start nosuch\n"},
        {"/bin/sh -c true", 1, "kestrel: cannot start /bin/sh -c true\n"},
    };
    for (const auto& [program, code, output] : cases) {
        const CommandResult result = run({"--program", program}, hidden);
        EXPECT_EQ(result.exit_code, code) << program;
        EXPECT_TRUE(result.output.ends_with(output)) << result.output;
    }
    EXPECT_EQ(disk_image_faults(studio / "c.img"), "");
}

// The relay programs' background and marks, in the default palette.
constexpr std::string_view kDarkBlue("\x00\x00\xAA", 3);
constexpr std::string_view kYellow("\xFF\xFF\x55", 3);

// The relay programs' screen fills a third of the display, larger than itself.
constexpr double kScreenShare = 0.25;

struct Window : Kestrel {
    VirtualDisplay display;
    std::string window;

    std::unique_ptr<HostProcess> open(const std::string& program) {
        std::unique_ptr<HostProcess> process = start({"--program", program}, {display.variable()});
        window = display.find_window("Kestrel");
        return process;
    }

    void act(const std::vector<std::string>& arguments) {
        ASSERT_TRUE(display.xdotool_on(window, "Kestrel", arguments)) << display.last_refusal();
        usleep(200'000);  // the window takes input as it comes, but a program may still be starting
    }

    void SetUp() override {
        if (!display.is_running()) GTEST_SKIP() << display.error();
    }

    // The share of the display that shows this colour.
    double share_of(std::string_view rgb) const {
        const std::string pixels = display.pixels();
        std::size_t count = 0;
        for (std::size_t at = 0; at + 3 <= pixels.size(); at += 3) count += pixels.compare(at, 3, rgb) == 0;
        return pixels.empty() ? 0 : 3.0 * count / pixels.size();
    }

    // Waits until that share of the display, at least, shows the colour.
    bool shows(std::string_view rgb, double share) const {
        for (int tries = 0; tries < 300; ++tries) {
            if (share_of(rgb) > share) return true;
            usleep(100'000);
        }
        return false;
    }

    // By the time the window shows the program's screen, the program takes the mouse's events.
    bool shows_the_program() const { return shows(kDarkBlue, kScreenShare); }
};

TEST_F(Window, KeysAndTheMouseReachTheProgramsAcrossAHandOver) {
    const auto process = open("relay_first");
    ASSERT_NE(window, "") << process->wait(0).value_or(CommandResult{}).output;
    ASSERT_TRUE(shows_the_program());
    act({"mousemove", "--window", window, "400", "300", "click", "1"});  // captures the mouse
    act({"type", "--delay", "20", "Kestrel 1"});
    act({"mousemove_relative", "--", "90", "60"});
    act({"click", "1"});
    act({"click", "3"});  // counts for nothing, but must do no harm
    act({"mousemove_relative", "--", "-3000", "-3000"});
    act({"click", "1"});
    EXPECT_TRUE(shows(kYellow, 0.00005)) << "the marks of the clicks";
    act({"key", "F12"});  // lets go of the mouse,
    act({"click", "1"});  // so that this click only captures it again
    act({"key", "Return"});
    act({"key", "Return"});

    const std::optional<CommandResult> result = process->wait(kPatience);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exit_code, 0) << result->output;
    EXPECT_NE(
        result->output.find("relay_second found RELAY: typed \"Kestrel 1\", 2 clicks, the last at 0,0\n"),
        std::string::npos)
        << result->output;
}

// Keys and buttons that were held when the window lost the focus are let go, and so is the mouse: the next
// click only captures it again.
TEST_F(Window, LosingTheFocusLetsGoOfTheMouseAndTheKeys) {
    const auto process = open("relay_first");
    ASSERT_NE(window, "");
    ASSERT_TRUE(shows_the_program());
    const std::string root = trim(display.xdotool({"search", "--maxdepth", "0", "--name", ""}).output).data();
    act({"mousemove", "--window", window, "400", "300", "click", "1"});
    act({"keydown", "shift"});
    act({"mousedown", "1"});  // the first click
    act({"windowfocus", root});
    act({"keyup", "shift"});
    act({"mouseup", "1"});
    act({"windowfocus", window});
    act({"click", "1"});  // captures the mouse again
    act({"click", "1"});  // the second
    act({"key", "a", "Return", "Return"});

    const std::optional<CommandResult> result = process->wait(kPatience);
    ASSERT_TRUE(result);
    EXPECT_NE(result->output.find("typed \"a\", 2 clicks"), std::string::npos) << result->output;
}

TEST_F(Window, AProgramThatStopsOrCrashesIsReported) {
    const std::tuple<std::string, int, std::string> ends[] = {
        {"F9", kRelayStoppedCode, "relay_first: stopped by F9\n"},
        {"F10", kExitFatal, "kestrel: relay_first crashed (Aborted)\n"},
    };
    for (const auto& [key, code, report] : ends) {
        const auto process = open("relay_first");
        ASSERT_NE(window, "");
        ASSERT_TRUE(shows_the_program());
        act({"mousemove", "--window", window, "400", "300", "key", key});
        const std::optional<CommandResult> result = process->wait(kPatience);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->exit_code, code) << key;
        EXPECT_TRUE(result->output.ends_with(report)) << result->output;
    }
}

}  // namespace
}  // namespace kestrel
