// Random keys and clicks in each of the five programs, under the sanitizers: none crashes or hangs.
//
// A program that ends or hands over to another is started again, so that the input goes where it is meant.
// KESTREL_RANDOM_STEPS sets how many steps each program gets, for a long run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/machine/program.h"
#include "support/journey.h"
#include "support/random_input.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

constexpr int kShortRun = 1000;
constexpr unsigned kSeed = 20261229;

int step_count(int short_run) {
    const char* steps = std::getenv("KESTREL_RANDOM_STEPS");
    return steps != nullptr ? std::max(1, std::atoi(steps)) : short_run;
}

struct Subject {
    std::string_view program;  // as the workstation names it while it runs
    std::string_view command;
    std::vector<std::string_view> keys;
    int short_run = kShortRun;
};

// Why the program was started again, with how often: "exit 0 EXIT" or "ks3".
using Restarts = std::map<std::string, int>;

testing::AssertionResult survive(Journey& journey, const Subject& subject, int steps, Restarts& restarts) {
    RandomInput input(kSeed, subject.keys);
    for (int i = 0; i < steps; ++i) {
        const std::string step = input.step();
        if (testing::AssertionResult result = journey.run(step); !result) {
            return result << "\nat step " << i << ": " << step;
        }
        const std::optional<ProgramEnd>& end = journey.driver().end();
        const std::string running = end ? "" : machine_running_program();
        if (running == subject.program) continue;
        ++restarts[end ? format_text("exit %d %s", end->exit_code, end->message.c_str()) : running];
        journey.restart();
        if (!dos_change_dir("C:\\JOB")) return testing::AssertionFailure() << "the job has gone";
        if (testing::AssertionResult result = journey.start(subject.command); !result) return result;
    }
    return testing::AssertionSuccess();
}

void run_program(const Subject& subject, const std::function<void()>& prepare = {}) {
    Journey journey;
    make_test_job();
    if (prepare) prepare();
    ASSERT_TRUE(journey.start(subject.command));
    Restarts restarts;
    const int steps = step_count(subject.short_run);
    ASSERT_TRUE(survive(journey, subject, steps, restarts));
    std::string tally;
    for (const auto& [reason, count] : restarts) tally += format_text("  %d x %s\n", count, reason.c_str());
    std::printf("%d steps in %.*s, started again after:\n%s", steps, static_cast<int>(subject.program.size()),
                subject.program.data(), tally.c_str());
    EXPECT_TRUE(journey.disks_are_clean());
}

void make_two_reels() {
    make_test_reel({.number = 1, .frames = 300});
    make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
}

TEST(RandomInput, MainMenu) {
    run_program({"ks1", "ks1", keys_without(every_key(), {"Alt+X"})});
}

TEST(RandomInput, PrepareMenu) {
    // Esc goes back to the main menu. Every eighth step or so starts another program, and starting ks2 again
    // takes the time, so the short run is a short one.
    run_program({"ks2", "kinload 1 ks2", keys_without(every_key(), {"Alt+X", "Esc"}), kShortRun / 4});
}

TEST(RandomInput, Editor) {
    run_program({"ks3", "kinload 1 ks3", keys_without(every_key(), {"Alt+X", "Q", "q"})}, make_two_reels);
}

TEST(RandomInput, Logger) {
    run_program({"ks4", "kinload 1 ks4", keys_without(every_key(), {"Alt+X"})}, make_two_reels);
}

TEST(RandomInput, Capture) {
    run_program({"ks5", "kinload 1 ks5", keys_without(every_key(), {"Alt+X"})});
}

}  // namespace
}  // namespace kestrel
