// drive: takes the window's place and operates the programs from a script.
#include <iostream>

#include "driver/screenshot.h"
#include "driver/script.h"
#include "platform/deck/tape_loader.h"
#include "platform/studio/host_file.h"
#include "platform/studio/options.h"
#include "platform/studio/studio.h"

namespace kestrel {
namespace {

constexpr int kExitFailed = 1;
// For a command line or script file that cannot be used, before any program has started.
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: drive [OPTION]... SCRIPT\n"
    "Operates Kestrel from a script; docs/testing.md lists the steps.\n\n"
    "  --real-time       keep real time instead of running as fast as possible\n";

// Hands the code back so that callers can report and return in one statement.
int complain(const std::string& text, int code) {
    std::cerr << "drive: " << text << "\n";
    return code;
}

// An empty failure means success so far. Each check runs only while it is empty, so the first
// reason is the one reported.
int play(const StudioOptions& options, const std::string& script) {
    Driver driver;
    std::string failure = driver.start(options.command) ? run_script(driver, script) : driver.error();
    if (failure.empty() && !driver.record_off()) failure = driver.error();
    // A program still running when the script is over has no end to judge, and a killed one is not
    // judged by its exit code.
    if (failure.empty() && !driver.was_killed() && driver.end()) {
        const ProgramEnd& end = *driver.end();
        if (!end.message.empty()) std::cout << end.message << "\n";
        if (end.exit_code != kExitSuccess)
            failure = end.program + " ended with code " + std::to_string(end.exit_code);
    }
    if (failure.empty()) return kExitSuccess;

    const std::filesystem::path picture = options.studio / "failure.png";
    // If the picture cannot be saved, the original failure is reported without mentioning it.
    if (save_screenshot(picture)) failure += "\nA picture is in " + picture.string();
    return complain(failure, kExitFailed);
}

int drive_main(const Arguments& arguments) {
    StudioOptions options = studio_parse_options(arguments);
    if (options.help) {
        std::cout << kUsage << kStudioOptionsHelp;
        return kExitSuccess;
    }
    // Taken out before the loop, which would otherwise reject it as unknown.
    const bool real_time = std::erase(options.others, "--real-time") > 0;
    for (const std::string& word : options.others) {
        if (word.starts_with("-")) options.error = "unknown option " + word;
    }
    // Checked only when nothing else is wrong, so a mistyped option is named instead of being
    // counted as a second script.
    if (options.error.empty() && options.others.size() != 1) options.error = "name one script";
    if (!options.error.empty()) return complain(options.error + "; try --help", kExitUsage);

    // Read before the studio is opened, so a misspelt name ends the run without touching the
    // disks.
    const std::optional<std::string> script = host_read_file(options.others.front());
    if (!script) return complain("cannot read " + options.others.front(), kExitUsage);
    // Lives until play() has returned, so the studio stays open for the whole script.
    Studio studio;
    if (!studio.open(options.studio) || !studio.install_support_files())
        return complain(studio.error(), kExitFailed);
    const TapeLoad tape = deck_load_tapes(options.tapes);
    // Each problem is printed, but only a load that failed as a whole ends the run.
    for (const std::string& problem : tape.problems) complain(problem, kExitFailed);
    if (!tape.loaded) return kExitFailed;

    // Set before play() starts the program, so the pace holds from its first field.
    machine_set_paced(real_time);
    return play(options, *script);
}

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
    // The program's own name is skipped; the rest becomes the argument list.
    return kestrel::drive_main({argv + 1, argv + argc});
}
