/*
 * Runs a workstation in the test process on a scratch folder. The constructor writes the settings
 * file before switch_on opens the studio there, and adds the support files last, once it is open.
 * A restart closes the studio and goes through switch_on again, which puts the exec and idle hooks
 * back.
 */
#include "support/test_workstation.h"

#include <cstdio>
#include <cstdlib>

#include "platform/machine/clock.h"
#include "platform/machine/host.h"
#include "platform/studio/host_file.h"
#include "platform/studio/settings_file.h"

namespace kestrel {
namespace {

constexpr int kMostIdleCalls = 36'000;

[[noreturn]] void give_up(const std::string& reason) {
    std::fprintf(stderr, "test workstation: %s\n", reason.c_str());
    std::abort();
}

}  // namespace

TestWorkstation::TestWorkstation(const StudioSettings& settings, SupportFiles files) {
    host_write_file(studio() / kSettingsFileName, studio_settings_text(settings));
    switch_on();
    if (files == SupportFiles::Installed && !studio_.install_support_files()) give_up(studio_.error());
}

void TestWorkstation::restart() {
    studio_.close();
    switch_on();
}

void TestWorkstation::when_idle(std::function<void()> action) {
    idle_action_ = std::move(action);
}

std::string TestWorkstation::last_message() const {
    return machine_last_message();
}

void TestWorkstation::switch_on() {
    if (!studio_.open(studio())) give_up(studio_.error());
    machine_divert_exec([this](std::string_view program, const Arguments& arguments) {
        hand_overs_.push_back({std::string(program), arguments});
    });
    // The count lives in the lambda, so it starts from zero at each switch-on. The action is
    // looked up at each call, so when_idle may change it at any time.
    machine_on_idle([this, calls = 0]() mutable {
        if (++calls > kMostIdleCalls) give_up("the code under test waits for input that never comes");
        if (idle_action_) idle_action_();
    });
}

}  // namespace kestrel
