// A failed write, a full disk and a full host disk at every write of a capture, a save, a log edit and an
// export: the program says so, and nothing is lost.
//
// For each N the Nth write fails, or the disk is full from it on, while the job's steps run; the sweep ends
// at the first N that the job no longer reaches. Either a step finds the screen other than it expects, and a
// message must be showing, or the job goes to its end, and then either a message shows or the job leaves
// what a run without the fault leaves. Either way the disks are clean once the studio has opened again, and
// every table and media file reads whole. The short run tries every fourth N; KESTREL_SWEEP_STRIDE=1 tries
// them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "base/text.h"
#include "driver/script.h"
#include "edl/storage/edl_table.h"
#include "job/scene_table.h"
#include "journeys/robust-jobs.h"
#include "media/avs_file.h"
#include "media/media_names.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "support/host.h"

namespace kestrel {
namespace {

constexpr int kShortRunStride = 4;

struct Outcome {
    bool struck = false;
    std::string deviation;    // the failure of the first step that did not go as the script expects
    std::string last_screen;  // once every step went as expected
};

testing::AssertionResult run_with_fault(Journey& journey, const Job& job, DiskFault fault, uint32_t healthy,
                                        Outcome& outcome) {
    job.prepare();
    if (testing::AssertionResult started = journey.start(job.command); !started) return started;
    for (const std::string& step : job.warm_up) {
        if (testing::AssertionResult result = journey.run(step); !result) return result << "\nwarming up";
    }
    dos_inject_fault(fault, healthy);
    for (const std::string& step : job.steps) {
        const std::string failure = run_script(journey.driver(), step);
        if (!failure.empty()) {
            outcome.deviation = failure;
            break;
        }
        if (journey.driver().end()) break;
    }
    outcome.struck = dos_fault_struck();
    dos_inject_fault(DiskFault::None);
    if (outcome.deviation.empty()) outcome.last_screen = journey.driver().screen_text();
    if (const std::optional<ProgramEnd>& end = journey.driver().end()) {
        if (end->signal != 0) return testing::AssertionFailure() << end->crash_report();
        if (outcome.deviation.empty() && end->exit_code != 0)
            outcome.deviation = format_text("%s ended with %d: %s", end->program.c_str(), end->exit_code,
                                            end->message.c_str());
    }
    if (!outcome.struck && !outcome.deviation.empty())
        return testing::AssertionFailure() << outcome.deviation;
    return testing::AssertionSuccess();
}

// What a job leaves, as text.
std::string capture_product(const Journey&) {
    std::string text = dos_read_text("C:\\JOB\\captlog.out").value_or("no log");
    for (const char drive : {'C', 'D'}) {
        const std::string folder = format_text("%c:\\JOB\\", drive);
        for (const FoundFile& file : dos_find(folder + "*.AVS")) {
            const std::optional<MediaName> name = media_parse_name(file.name);
            if (!name) continue;
            std::optional<AvsReader> reader =
                AvsReader::open(folder + file.name, name->is_audio() ? AvsKind::Audio : AvsKind::Video);
            text += format_text("\n%s %u", (folder + file.name).c_str(), reader ? reader->frame_count() : 0u);
        }
    }
    return text;
}

std::string saving_product(const Journey&) {
    return saved_edl_text(5);
}

std::string logging_product(const Journey&) {
    std::optional<Table> scenes = log_open_scene_table();
    if (!scenes) return "no scene table";
    std::string text;
    for (bool more = scenes->top(); more && !scenes->at_end(); more = scenes->skip(1)) {
        // Deleted takes that the way out could not pack away are still deleted.
        const SceneRecord take = log_read_scene(*scenes);
        if (take.deleted) continue;
        text += format_text("%d:%d-%d/%s/%s\n", take.roll, take.play_in, take.play_out, take.take.c_str(),
                            take.description.c_str());
    }
    return text;
}

std::string export_product(const Journey& journey) {
    const std::filesystem::path movie = journey.studio() / "exports" / "job-edl004.avi";
    if (!std::filesystem::exists(movie)) return "no movie";
    return run_host_command({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                             "stream=codec_name,nb_read_frames", "-of", "csv=p=0", movie.string()})
        .output;
}

using Product = std::string (*)(const Journey&);

Product product_of(std::string_view job) {
    if (job == "short capture") return capture_product;
    if (job == "saving") return saving_product;
    if (job == "logging") return logging_product;
    return export_product;
}

// What a program shows when it could not do its work.
bool shows_a_message(std::string screen) {
    std::ranges::transform(screen, screen.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string_view word : {"error", "cannot", "fail", "full", "abort"}) {
        if (screen.find(word) != std::string::npos) return true;
    }
    return false;
}

void sweep(std::string_view job_name, DiskFault fault) {
    const Job& job = robust_job(job_name);
    const Product product = product_of(job_name);
    const uint32_t stride =
        static_cast<uint32_t>(std::max(1, env_number("KESTREL_SWEEP_STRIDE", kShortRunStride)));
    std::string expected;
    {
        Journey journey;
        Outcome outcome;
        ASSERT_TRUE(run_with_fault(journey, job, DiskFault::None, 0, outcome));
        ASSERT_EQ(outcome.deviation, "");
        ASSERT_FALSE(shows_a_message(outcome.last_screen)) << outcome.last_screen;
        journey.restart();
        ASSERT_TRUE(dos_change_dir("C:\\JOB"));
        expected = product(journey);
    }
    const char* fault_name = fault == DiskFault::DiskFull   ? "full disk"
                             : fault == DiskFault::HostFull ? "full host disk"
                                                            : "failed write";
    std::map<std::string, int> outcomes;
    uint32_t healthy = 0;
    for (;; healthy += stride) {
        SCOPED_TRACE(format_text("%s at write %u", fault_name, healthy));
        Journey journey;
        Outcome outcome;
        ASSERT_TRUE(run_with_fault(journey, job, fault, healthy, outcome));
        if (!outcome.struck) break;
        if (outcome.deviation.empty() && shows_a_message(outcome.last_screen)) {
            ++outcomes["a message at the end"];
        } else if (outcome.deviation.empty()) {
            journey.restart();
            ASSERT_TRUE(dos_change_dir("C:\\JOB"));
            ASSERT_EQ(product(journey), expected) << "the job went to its end";
            ++outcomes["went to its end"];
        } else {
            ASSERT_TRUE(shows_a_message(outcome.deviation)) << outcome.deviation;
            ++outcomes[outcome.deviation.substr(0, outcome.deviation.find('\n'))];
        }
        ASSERT_TRUE(studio_whole(journey));
    }
    std::printf("%.*s, %s: %u writes\n", int(job_name.size()), job_name.data(), fault_name, healthy);
    for (const auto& [what, count] : outcomes) std::printf("  %d x %s\n", count, what.c_str());
}

// The picture tool leaves its result file last of what matters; the writes after it are of no consequence.
// When that write fails, the main menu must say that the tool did not finish, not show nothing.
TEST(RobustFaults, AToolThatCannotLeaveItsResultIsReportedAsFailed) {
    constexpr uint32_t kMostWrites = 4096;
    constexpr uint32_t kLastWritesTried = 60;
    const Job& job = robust_job("export");
    const auto fail_write = [&](uint32_t healthy, Outcome& outcome) {
        Journey journey;
        return run_with_fault(journey, job, DiskFault::FailedWrite, healthy, outcome);
    };
    uint32_t struck = 0;
    uint32_t spared = kMostWrites;
    if (Outcome outcome; !fail_write(spared, outcome) || outcome.struck)
        FAIL() << "more writes than expected";
    while (spared - struck > 1) {
        const uint32_t middle = (struck + spared) / 2;
        Outcome outcome;
        ASSERT_TRUE(fail_write(middle, outcome));
        (outcome.struck ? struck : spared) = middle;
    }
    for (uint32_t healthy = struck; healthy + kLastWritesTried > struck; --healthy) {
        Outcome outcome;
        ASSERT_TRUE(fail_write(healthy, outcome));
        if (outcome.deviation.empty()) continue;
        EXPECT_NE(outcome.deviation.find("The tool did not finish"), std::string::npos) << outcome.deviation;
        return;
    }
    FAIL() << "none of the last " << kLastWritesTried << " of " << spared << " writes changed the export";
}

struct Sweep {
    std::string_view title;
    std::string_view job;
    DiskFault fault;
};

class RobustFaults : public testing::TestWithParam<Sweep> {};

TEST_P(RobustFaults, AtEveryWrite) {
    sweep(GetParam().job, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RobustFaults,
    testing::Values(Sweep{"CaptureWithAFailedWrite", "short capture", DiskFault::FailedWrite},
                    Sweep{"CaptureWithAFullDisk", "short capture", DiskFault::DiskFull},
                    Sweep{"SavingWithAFailedWrite", "saving", DiskFault::FailedWrite},
                    Sweep{"SavingWithAFullDisk", "saving", DiskFault::DiskFull},
                    Sweep{"LoggingWithAFailedWrite", "logging", DiskFault::FailedWrite},
                    Sweep{"LoggingWithAFullDisk", "logging", DiskFault::DiskFull},
                    Sweep{"ExportWithAFailedWrite", "export", DiskFault::FailedWrite},
                    Sweep{"ExportWithAFullDisk", "export", DiskFault::DiskFull},
                    Sweep{"CaptureWithAFullHost", "short capture", DiskFault::HostFull},
                    Sweep{"SavingWithAFullHost", "saving", DiskFault::HostFull},
                    Sweep{"ExportWithAFullHost", "export", DiskFault::HostFull}),
    [](const testing::TestParamInfo<Sweep>& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace kestrel
