// A workstation inside the test's own process, on a scratch studio. One line gives a test all of platform/:
//
//     TestWorkstation workstation;                     // or a member of the fixture
//     TestWorkstation workstation({.is_pal = true});
//
// The clock is unpaced, C: and D: are empty, and C:\ is current. Everything in machine_shared() and
// machine_local() is fresh. machine_exit() really ends the process: use EXPECT_EXIT, then last_message().
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/program.h"
#include "platform/machine/settings.h"
#include "platform/studio/studio.h"
#include "support/scratch_folder.h"

namespace kestrel {

// Whether the fonts, icons and other support files are installed in C:\KESTREL.
enum class SupportFiles { Absent, Installed };

class TestWorkstation {
public:
    explicit TestWorkstation(const StudioSettings& settings = {}, SupportFiles files = SupportFiles::Absent);
    explicit TestWorkstation(SupportFiles files) : TestWorkstation({}, files) {}
    TestWorkstation(const TestWorkstation&) = delete;
    TestWorkstation& operator=(const TestWorkstation&) = delete;

    // The studio folder: studio() / "c.img", studio() / "floppy-a".
    const std::filesystem::path& studio() const { return folder_.path(); }

    // Switches off without any clean-up, as a power cut would, and on again with the same disks.
    void restart();

    // Called at each machine_idle(), to feed input. A test that idles for ten machine minutes is aborted.
    void when_idle(std::function<void()> action);

    // machine_exec() is recorded here and fails; machine_run() really runs the program.
    struct HandOver {
        std::string program;  // as it was given
        Arguments arguments;
    };
    const std::vector<HandOver>& hand_overs() const { return hand_overs_; }
    std::string last_message() const;

private:
    void switch_on();

    ScratchFolder folder_;
    Studio studio_;
    std::function<void()> idle_action_;
    std::vector<HandOver> hand_overs_;
};

}  // namespace kestrel
