// Programs killed at random moments of capture, editing, saving, logging and export. After each kill the
// studio opens, fsck.fat finds every disk clean, every EDL and scene table reads whole, every AVS file that
// opens gives all its frames, every exported movie decodes, and the editor recovers the last completed edit.
//
// A moment is a step of the job's script, then maybe some fields more, or else the sector at which the power
// is cut: nothing is written from there on, which leaves the disks as a crash there would. KESTREL_KILLS sets
// the number of kills, for a long run, and KESTREL_FIRST_KILL where the seeds begin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "base/text.h"
#include "driver/script.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/scene_table.h"
#include "media/avs_file.h"
#include "media/media_names.h"
#include "platform/board/picture/codec.h"
#include "platform/board/picture/picture.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

constexpr int kShortRun = 20;
constexpr unsigned kSeed = 20261229;
// Power cuts fall between the first sector and this one, evenly on a log scale.
constexpr double kLastCutSector = 30000;
constexpr int kMostExtraFields = 90;

int env_number(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : otherwise;
}

std::vector<std::string> script_steps(std::string_view file) {
    std::vector<std::string> steps;
    const std::string text = read_host_file(std::filesystem::path("tests/journeys") / file);
    for (const std::string_view line : split_lines(text)) {
        if (!trim(line).empty()) steps.emplace_back(line);
    }
    return steps;
}

// Two cuts of reel 5, out of order, on video and audio 1, as EDL 4.
void make_cut_edl() {
    make_test_reel({.number = 5, .frames = 120, .sound = TestSound::Mono});
    const std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 5, 60, 0, 45),
                                          edl_cut_event(kVideoTrack, 5, 0, 45, 45),
                                          edl_cut_event(1, 5, 60, 0, 45), edl_cut_event(1, 5, 0, 45, 45)};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(4), events));
    ASSERT_TRUE(edl_desttape_set(4, kEditedTape));
}

void make_two_reels() {
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
}

struct Job {
    std::string_view name;
    std::string_view command;
    std::function<void(Journey&)> prepare;  // before the command starts
    std::vector<std::string> warm_up;       // steps that run before any kill may come
    std::vector<std::string> steps;         // steps among which the kill comes
};

// The lengths that EDL Recover may show once `ran` steps of an editing script ran: the last completed edit's,
// or the next one's, whose last step may have run before the line "# completed: LENGTH" that follows it.
std::vector<std::string> recoverable_lengths(const std::vector<std::string>& steps, size_t ran) {
    constexpr std::string_view kCompleted = "# completed: ";
    std::vector<std::string> lengths{"00:00:02:10"};  // as editor-record leaves it
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string_view line = trim(steps[i]);
        if (!line.starts_with(kCompleted)) continue;
        if (i < ran)
            lengths = {std::string(line.substr(kCompleted.size()))};
        else {
            lengths.emplace_back(line.substr(kCompleted.size()));
            break;
        }
    }
    return lengths;
}

std::vector<Job> jobs() {
    std::vector<std::string> record = script_steps("editor-record.txt");
    std::vector<std::string> edit = script_steps("editor-edit.txt");
    std::vector<std::string> record_and_edit = record;
    record_and_edit.insert(record_and_edit.end(), edit.begin(), edit.end());
    std::vector<std::string> logging = script_steps("logger-lazy.txt");
    for (std::string& step : script_steps("logger-edit.txt")) logging.push_back(step);
    return {
        {"capture",
         "kinload 1 ks5",
         [](Journey&) { make_test_job(); },
         {},
         script_steps("capture-run.drive")},
        {"editing", "kinload 1 ks3", [](Journey&) { make_two_reels(); }, record, edit},
        {"saving", "kinload 1 ks3", [](Journey&) { make_two_reels(); }, record_and_edit,
         script_steps("editor-save.txt")},
        {"logging",
         "kinload 1 ks4",
         [](Journey&) {
             make_test_job();
             make_test_reel({.number = 1, .frames = 90});
         },
         {},
         logging},
        {"export",
         "kinload 1 ks1",
         [](Journey&) {
             make_test_job();
             make_cut_edl();
         },
         {},
         script_steps("finishing-export.txt")},
    };
}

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
    job.prepare(journey);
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

testing::AssertionResult avs_files_whole(char drive) {
    const std::string folder = format_text("%c:\\JOB\\", drive);
    for (const FoundFile& file : dos_find(folder + "*.AVS")) {
        const std::optional<MediaName> name = media_parse_name(file.name);
        if (!name) continue;
        const AvsKind kind = name->is_audio() ? AvsKind::Audio : AvsKind::Video;
        std::optional<AvsReader> reader = AvsReader::open(folder + file.name, kind);
        if (!reader) continue;  // one that was being made when the program died may not open
        Bytes data;
        Picture picture;
        for (uint32_t f = 0; f < reader->frame_count(); ++f) {
            if (!reader->read_frame(f, data) ||
                (kind == AvsKind::Video && !decode_picture(data, picture.planes())))
                return testing::AssertionFailure()
                       << folder << file.name << " lost frame " << f << " of " << reader->frame_count();
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult tables_whole() {
    if (!dos_change_dir("C:\\JOB")) return testing::AssertionFailure() << "the job has gone";
    for (const FoundFile& file : dos_find("C:\\JOB\\REEL*.DBF")) {
        const std::string table = file.name.substr(0, file.name.size() - 4);
        if (!edl_db_read_all(table))
            return testing::AssertionFailure() << "EDL " << file.name << " does not read";
    }
    if (dos_file_exists(std::string(kSceneTable) + ".DBF")) {
        std::optional<Table> scenes = log_open_scene_table();
        if (!scenes) return testing::AssertionFailure() << "the scene table does not open";
        for (bool more = scenes->top(); more && !scenes->at_end(); more = scenes->skip(1))
            log_read_scene(*scenes);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult exports_whole(const Journey& journey) {
    for (const auto& entry : std::filesystem::directory_iterator(journey.studio() / "exports")) {
        const CommandResult decoded =
            run_host_command({"ffmpeg", "-v", "error", "-i", entry.path().string(), "-f", "null", "-"});
        if (decoded.exit_code != 0 || !decoded.output.empty())
            return testing::AssertionFailure() << entry.path() << " does not decode: " << decoded.output;
    }
    return testing::AssertionSuccess();
}

// The editor's EDL Recover shows one of the lengths that the completed edits left.
testing::AssertionResult recovers(Journey& journey, const std::vector<std::string>& lengths) {
    if (!dos_change_dir("C:\\JOB")) return testing::AssertionFailure() << "the job has gone";
    if (testing::AssertionResult started = journey.start("kinload 1 ks3"); !started) return started;
    if (testing::AssertionResult result = journey.run_file("editor-recover.txt"); !result) return result;
    if (testing::AssertionResult result = journey.run("see \"EDL RT Len:\"\n"); !result) return result;
    for (const std::string& length : lengths) {
        if (journey.driver().find("EDL RT Len:   " + length)) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "recovered none of " << testing::PrintToString(lengths) << ":\n"
                                       << journey.driver().screen_text();
}

// One kill and all that must hold after it.
testing::AssertionResult survives(const Job& job, const Moment& moment, std::string& outcome) {
    Journey journey;
    size_t ran = 0;
    if (testing::AssertionResult result = run_to_moment(journey, job, moment, ran); !result) return result;
    const bool struck = moment.cut_sector && dos_fault_struck();
    outcome =
        std::string(job.name) + (moment.cut_sector ? (struck ? " cut" : " cut after the end") : " kill");
    journey.restart();
    for (const testing::AssertionResult& result : {journey.start(), journey.run("see \"Main Menu\"\n")}) {
        if (!result) return result;
    }
    for (const testing::AssertionResult& result :
         {journey.disks_are_clean(), avs_files_whole('C'), avs_files_whole('D'), tables_whole(),
          exports_whole(journey)}) {
        if (!result) return result;
    }
    if (job.name != "editing") return testing::AssertionSuccess();
    journey.restart();
    return recovers(journey, recoverable_lengths(job.steps, ran));
}

TEST(RobustKills, NothingIsLostWhenAProgramDiesAtARandomMoment) {
    constexpr int kMostFailuresShown = 5;
    const std::vector<Job> all = jobs();
    const int kills = env_number("KESTREL_KILLS", kShortRun);
    const int first = env_number("KESTREL_FIRST_KILL", 0);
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
