/*
 * Runs programs on a test workstation and turns each outcome into a gtest result. Starting and
 * running go through verdict, which takes an empty string as success and adds a screenshot to a
 * failure text. Restarting the machine and judging its disks both stop the driver first.
 */
#include "support/journey.h"

#include <algorithm>

#include "driver/screenshot.h"
#include "driver/script.h"
#include "platform/deck/built_in_tape.h"
#include "support/host.h"

namespace kestrel {
namespace {

void insert_built_in_tape() {
    deck_insert(deck_built_in_clips(deck_frame_rate()));
}

// The picture goes into the build directory, because the studio is removed with the test.
testing::AssertionResult verdict(const std::string& failure) {
    if (failure.empty()) return testing::AssertionSuccess();
    // No test info exists outside a running test, hence the fallback name. A parameterised name
    // such as Opens/3 becomes failed-Opens-3.png, because its slash would otherwise be read as a
    // directory.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? test->name() : "journey";
    std::ranges::replace(name, '/', '-');
    const auto picture =
        (std::filesystem::path(machine_share_path()) / ".." / ("failed-" + name + ".png")).lexically_normal();
    save_screenshot(picture);
    return testing::AssertionFailure() << failure << "\nA picture is in " << picture.string();
}

}  // namespace

Journey::Journey(const StudioSettings& settings) : workstation_(settings, SupportFiles::Installed) {
    insert_built_in_tape();
}

testing::AssertionResult Journey::start(std::string_view command) {
    return verdict(driver_.start(command) ? "" : driver_.error());
}

testing::AssertionResult Journey::run(std::string_view script) {
    return verdict(run_script(driver_, script));
}

testing::AssertionResult Journey::run_file(std::string_view name) {
    // The path is relative, so the tests must run from the directory that holds tests/. An empty
    // script counts as missing.
    const std::string script = read_host_file(std::filesystem::path("tests/journeys") / name);
    return script.empty() ? testing::AssertionFailure() << "there is no script " << name : run(script);
}

void Journey::restart() {
    driver_.stop();
    // A recording follows the workstation's clock, which starts again.
    driver_.record_off();
    workstation_.restart();
    insert_built_in_tape();
}

testing::AssertionResult Journey::disks_are_clean() {
    // A running program could still be writing to the images. The first faulty image ends the
    // search.
    driver_.stop();
    for (const auto& entry : std::filesystem::directory_iterator(studio())) {
        const std::string faults = entry.path().extension() == ".img" ? disk_image_faults(entry.path()) : "";
        if (!faults.empty()) return testing::AssertionFailure() << entry.path().filename() << ": " << faults;
    }
    return testing::AssertionSuccess();
}

}  // namespace kestrel
