// A test of real programs from the outside. Prepare the disks in this process, start a program, run steps,
// and look at the screen, the monitor or the files between them:
//
//     Journey journey;
//     ASSERT_TRUE(journey.start("kinload 1 ks3"));  // in the current directory
//     ASSERT_TRUE(journey.run(R"(
//         key Alt+F
//         see "Save EDL"
//     )"));
//
// A failure comes with the screen's text and the path of a picture.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "driver/driver.h"
#include "platform/studio/studio.h"
#include "support/test_workstation.h"

namespace kestrel {

class Journey {
public:
    // The support files are installed and the deck holds the built-in tape.
    explicit Journey(const StudioSettings& settings = {});

    // By default as `kestrel` starts, which makes the demo job in a new studio.
    [[nodiscard]] testing::AssertionResult start(std::string_view command = kFirstProgram);
    [[nodiscard]] testing::AssertionResult run(std::string_view script);
    // The script of that name in tests/journeys/.
    [[nodiscard]] testing::AssertionResult run_file(std::string_view name);

    // Ends the program, if one still runs, and switches the workstation off and on again.
    void restart();
    // Ends the program, if one still runs, and has fsck.fat judge every disk image.
    [[nodiscard]] testing::AssertionResult disks_are_clean();

    Driver& driver() { return driver_; }
    const std::filesystem::path& studio() const { return workstation_.studio(); }

private:
    TestWorkstation workstation_;
    Driver driver_;
};

}  // namespace kestrel
