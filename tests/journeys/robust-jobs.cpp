/*
 * Builds the table of jobs that the kill and fault tests break off, and checks the disks by
 * reading back what a job may have left there. A job's steps come from script files, one line to a
 * step, so that a caller can stop between two of them and know how many ran. The checks give a
 * gtest result with the reason in it and stop at their first failure. studio_whole joins them: it
 * restarts the workstation, opens the main menu, then reads disks, media, tables and exports.
 * recovers starts the editor, and takes its lengths from recoverable_lengths, which finds them in
 * lines of the same steps.
 */
#include "journeys/robust-jobs.h"

#include <cstdlib>
#include <filesystem>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/scene_table.h"
#include "media/avs_file.h"
#include "media/media_names.h"
#include "platform/board/picture/codec.h"
#include "platform/board/picture/picture.h"
#include "platform/dos/directory.h"
#include "support/host.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// Lines that start with # stay in as steps, because recoverable_lengths looks for its markers
// among them and compares their positions with the count of steps run. The path is relative, so
// the tests must run from the directory that holds tests/journeys.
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
    // The first cut plays frames 60 to 105 at 0 to 45 and the second plays 0 to 45 at 45 to 90, so
    // the programme is 90 frames long and stays inside the reel's 120.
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

}  // namespace

int env_number(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    // Text that does not begin with a number gives 0, not the fallback, which is only for a
    // variable that is not set.
    return value != nullptr ? std::atoi(value) : otherwise;
}

std::vector<std::string> recoverable_lengths(const std::vector<std::string>& steps, size_t ran) {
    constexpr std::string_view kCompleted = "# completed: ";
    std::vector<std::string> lengths{"00:00:02:10"};  // as editor-record leaves it
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string_view line = trim(steps[i]);
        if (!line.starts_with(kCompleted)) continue;
        // A marker that has run replaces all before it. With markers at steps 4 and 9 and ran at
        // 6, the one at 4 becomes the only length, then the one at 9 is added, which gives two.
        // With ran at 10 only the second is left.
        if (i < ran)
            lengths = {std::string(line.substr(kCompleted.size()))};
        else {
            lengths.emplace_back(line.substr(kCompleted.size()));
            // Edits after the next one cannot have begun, so their lengths must not be accepted.
            break;
        }
    }
    return lengths;
}

std::vector<Job> robust_jobs() {
    std::vector<std::string> record = script_steps("editor-record.txt");
    std::vector<std::string> edit = script_steps("editor-edit.txt");
    // Saving warms up with both scripts, so that trouble falls only on the save. Editing warms up
    // with the recording alone, which is why recoverable_lengths starts from the length that
    // script leaves.
    std::vector<std::string> record_and_edit = record;
    record_and_edit.insert(record_and_edit.end(), edit.begin(), edit.end());
    std::vector<std::string> logging = script_steps("logger-lazy.txt");
    for (std::string& step : script_steps("logger-edit.txt")) logging.push_back(step);
    return {
        {"capture", "kinload 1 ks5", [] { make_test_job(); }, {}, script_steps("capture-run.drive")},
        {"short capture", "kinload 1 ks5", [] { make_test_job(); }, {}, script_steps("robust-capture.drive")},
        {"editing", "kinload 1 ks3", make_two_reels, record, edit},
        {"saving", "kinload 1 ks3", make_two_reels, record_and_edit, script_steps("editor-save.txt")},
        {"logging",
         "kinload 1 ks4",
         [] {
             make_test_job();
             make_test_reel({.number = 1, .frames = 90});
         },
         {},
         logging},
        {"export",
         "kinload 1 ks1",
         [] {
             make_test_job();
             make_cut_edl();
         },
         {},
         script_steps("finishing-export.txt")},
    };
}

std::string saved_edl_text(int edl_number) {
    const std::optional<std::vector<EdlEvent>> events = edl_db_read_all(edl_table_name(edl_number));
    // A table that reads but holds no events gives empty text, which a caller can tell from this
    // message.
    if (!events) return format_text("no EDL %d", edl_number);
    std::string text;
    for (const EdlEvent& event : *events) {
        text += format_text("%d %d %d %d-%d %d-%d\n", event.roll, static_cast<int>(event.mode), event.channel,
                            event.play_in, event.play_out, event.record_in, event.record_out);
    }
    return text;
}

testing::AssertionResult avs_files_whole(char drive) {
    const std::string folder = format_text("%c:\\JOB\\", drive);
    for (const FoundFile& file : dos_find(folder + "*.AVS")) {
        const std::optional<MediaName> name = media_parse_name(file.name);
        // The kind to open a file as comes from its name, so a file whose name is no media name is
        // passed over.
        if (!name) continue;
        const AvsKind kind = name->is_audio() ? AvsKind::Audio : AvsKind::Video;
        std::optional<AvsReader> reader = AvsReader::open(folder + file.name, kind);
        if (!reader) continue;  // one that was being made when the program died may not open
        Bytes data;
        Picture picture;
        for (uint32_t f = 0; f < reader->frame_count(); ++f) {
            // Sound frames need only be read, while a video frame must also decode into a picture.
            if (!reader->read_frame(f, data) ||
                (kind == AvsKind::Video && !decode_picture(data, picture.planes())))
                return testing::AssertionFailure()
                       << folder << file.name << " lost frame " << f << " of " << reader->frame_count();
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult tables_whole() {
    // The tables below are named without a directory, so the job must be the current one. It stays
    // current afterwards, and the kill test then reads EDL 5 by its bare name.
    if (!dos_change_dir("C:\\JOB")) return testing::AssertionFailure() << "the job has gone";
    for (const FoundFile& file : dos_find("C:\\JOB\\REEL*.DBF")) {
        // Cuts off the four characters of ".DBF", as edl_db_read_all takes a name without it:
        // REEL005.DBF becomes REEL005.
        const std::string table = file.name.substr(0, file.name.size() - 4);
        if (!edl_db_read_all(table))
            return testing::AssertionFailure() << "EDL " << file.name << " does not read";
    }
    // A job that has no scene table yet passes.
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
        // ffmpeg can carry on past damaged data and still exit with 0, so with "-v error" any
        // output at all counts as a failure. An empty exports folder passes.
        if (decoded.exit_code != 0 || !decoded.output.empty())
            return testing::AssertionFailure() << entry.path() << " does not decode: " << decoded.output;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult recovers(Journey& journey, const std::vector<std::string>& lengths) {
    if (!dos_change_dir("C:\\JOB")) return testing::AssertionFailure() << "the job has gone";
    if (testing::AssertionResult started = journey.start("kinload 1 ks3"); !started) return started;
    if (testing::AssertionResult result = journey.run_file("editor-recover.txt"); !result) return result;
    // The label must be on the screen before the lengths are looked for beside it.
    if (testing::AssertionResult result = journey.run("see \"EDL RT Len:\"\n"); !result) return result;
    for (const std::string& length : lengths) {
        if (journey.driver().find("EDL RT Len:   " + length)) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "recovered none of " << testing::PrintToString(lengths) << ":\n"
                                       << journey.driver().screen_text();
}

const Job& robust_job(std::string_view name) {
    // Built at the first call and kept to the end of the program, so the scripts are read once and
    // the returned reference stays valid. A name that is not in the table aborts.
    static const std::vector<Job> jobs = robust_jobs();
    for (const Job& job : jobs) {
        if (job.name == name) return job;
    }
    std::abort();
}

testing::AssertionResult studio_whole(Journey& journey) {
    journey.restart();
    // A braced list is worked out from left to right and in full before the loop begins. The start
    // therefore comes before the look at the menu, and in the list below each check runs even if
    // an earlier one failed, though only the first failure is returned.
    for (const testing::AssertionResult& result : {journey.start(), journey.run("see \"Main Menu\"\n")}) {
        if (!result) return result;
    }
    for (const testing::AssertionResult& result :
         {journey.disks_are_clean(), avs_files_whole('C'), avs_files_whole('D'), tables_whole(),
          exports_whole(journey)}) {
        if (!result) return result;
    }
    return testing::AssertionSuccess();
}

}  // namespace kestrel
