// Programs killed at random moments of capture, editing, saving, logging and export. After each kill the
// studio opens, fsck.fat finds every disk clean, every EDL and scene table reads whole, every AVS file that
// opens gives all its frames, every exported movie decodes, and the editor recovers the last completed edit.
//
// A moment is a step of the job's script, then maybe some fields more, or else the sector at which the power
// is cut: nothing is written from there on, which leaves the disks as a crash there would. KESTREL_KILLS sets
// the number of kills, for a long run, and KESTREL_FIRST_KILL where the seeds begin.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "base/text.h"
#include "driver/script.h"
#include "journeys/robust-jobs.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "support/journey.h"

namespace kestrel {
namespace {

constexpr int kShortRun = 20;
constexpr unsigned kSeed = 20261229;
// Power cuts fall between the first sector and this one, evenly on a log scale.
constexpr double kLastCutSector = 30000;
constexpr int kMostExtraFields = 90;

struct Moment {
    size_t steps = 0;                    // run before the kill
    int extra_fields = 0;                // let pass after them
    std::optional<uint32_t> cut_sector;  // or the power is cut here, and the kill follows the step it hit
};

Moment random_moment(std::mt19937& random, size_t step_count) {
    Moment moment;
    switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0: break;
        case 1: moment.extra_fields = std::uniform_int_distribution<int>(1, kMostExtraFields)(random); break;
        default: {
            const double exponent =
                std::uniform_real_distribution<double>(0, std::log(kLastCutSector))(random);
            moment.cut_sector = static_cast<uint32_t>(std::exp(exponent));
            return moment;
        }
    }
    moment.steps = std::uniform_int_distribution<size_t>(0, step_count)(random);
    return moment;
}

std::string describe(const Job& job, const Moment& moment) {
    if (moment.cut_sector)
        return format_text("%.*s, power cut at sector %u", int(job.name.size()), job.name.data(),
                           *moment.cut_sector);
    return format_text("%.*s, killed after %zu steps and %d fields", int(job.name.size()), job.name.data(),
                       moment.steps, moment.extra_fields);
}

// Runs the job to the moment and kills the program there. Gives how many steps ran, the last perhaps cut off.
testing::AssertionResult run_to_moment(Journey& journey, const Job& job, const Moment& moment, size_t& ran) {
    job.prepare();
    if (testing::AssertionResult started = journey.start(job.command); !started) return started;
    for (const std::string& step : job.warm_up) {
        if (testing::AssertionResult result = journey.run(step); !result) return result << "\nwarming up";
    }
    if (moment.cut_sector) dos_inject_fault(DiskFault::PowerCut, *moment.cut_sector);
    ran = 0;
    const size_t last = moment.cut_sector ? job.steps.size() : moment.steps;
    while (ran < last) {
        const std::string failure = run_script(journey.driver(), job.steps[ran]);
        ++ran;
        if (moment.cut_sector && dos_fault_struck()) break;
        if (!failure.empty()) return testing::AssertionFailure() << failure;
        if (journey.driver().end()) break;  // the job's program ended, and nothing is left to kill
    }
    if (moment.extra_fields > 0 && !journey.driver().end()) journey.driver().wait(moment.extra_fields);
    dos_inject_fault(DiskFault::None);
    journey.driver().kill();
    return testing::AssertionSuccess();
}

// EDL 5 as the saving job leaves it when nothing breaks it off.
const std::string& saved_edl() {
    static const std::string saved = [] {
        const Job& job = robust_job("saving");
        Journey journey;
        size_t ran = 0;
        EXPECT_TRUE(run_to_moment(journey, job, {.steps = job.steps.size()}, ran));
        journey.restart();
        EXPECT_TRUE(dos_change_dir("C:\\JOB"));
        return saved_edl_text(5);
    }();
    return saved;
}

// One kill and all that must hold after it.
testing::AssertionResult survives(const Job& job, const Moment& moment, std::string& outcome) {
    Journey journey;
    size_t ran = 0;
    if (testing::AssertionResult result = run_to_moment(journey, job, moment, ran); !result) return result;
    const bool struck = moment.cut_sector && dos_fault_struck();
    outcome =
        std::string(job.name) + (moment.cut_sector ? (struck ? " cut" : " cut after the end") : " kill");
    if (testing::AssertionResult whole = studio_whole(journey); !whole) return whole;
    if (job.name == "saving") {
        // The EDL that was being saved is there whole, or not at all.
        const std::string saved = saved_edl_text(5);
        if (saved != "no EDL 5" && saved != saved_edl())
            return testing::AssertionFailure() << "EDL 5 is\n" << saved << "and should be\n" << saved_edl();
    }
    if (job.name != "editing") return testing::AssertionSuccess();
    journey.restart();
    return recovers(journey, recoverable_lengths(job.steps, ran));
}

TEST(RobustKills, NothingIsLostWhenAProgramDiesAtARandomMoment) {
    constexpr int kMostFailuresShown = 5;
    std::vector<Job> all = robust_jobs();
    std::erase_if(all, [](const Job& job) { return job.name == "short capture"; });
    const int kills = env_number("KESTREL_KILLS", kShortRun);
    const int first = env_number("KESTREL_FIRST_KILL", 0);
    ASSERT_NE(saved_edl(), "no EDL 5");  // made before any other workstation is switched on
    std::map<std::string, int> tally;
    int failures = 0;
    for (int kill = first; kill < first + kills && failures < kMostFailuresShown; ++kill) {
        const Job& job = all[static_cast<size_t>(kill) % all.size()];
        std::mt19937 random(kSeed + static_cast<unsigned>(kill));
        const Moment moment = random_moment(random, job.steps.size());
        std::string outcome = std::string(job.name) + " failed";
        const testing::AssertionResult result = survives(job, moment, outcome);
        EXPECT_TRUE(result) << format_text("kill %d: ", kill) << describe(job, moment);
        failures += result ? 0 : 1;
        ++tally[outcome];
    }
    std::string text;
    for (const auto& [what, count] : tally) text += format_text("  %d x %s\n", count, what.c_str());
    std::printf("%d kills from %d:\n%s", kills, first, text.c_str());
}

}  // namespace
}  // namespace kestrel
