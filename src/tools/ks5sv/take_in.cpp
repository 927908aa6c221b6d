#include "tools/ks5sv/take_in.h"

#include <algorithm>
#include <functional>
#include <map>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/labels.h"
#include "job/scene_table.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/machine/settings.h"
#include "platform/tables/database.h"

namespace kestrel {
namespace {

constexpr int kVideoStream = 1;

int tape_rate() {
    return machine_settings().is_pal ? kPalRate : kNtscRate;
}

TimeCode source_after(TimeCode start, int32_t frames, bool drop_frame) {
    return drop_frame ? tc_add_frames(start, frames, tape_rate()) : start + frames;
}

// Cuts the stretches of a reel that begin at `from` or later away.
void record_over(std::vector<EdlEvent>& events, int32_t from) {
    std::erase_if(events, [from](const EdlEvent& event) { return event.record_in >= from; });
    for (EdlEvent& event : events) {
        if (event.record_out <= from) continue;
        event.play_out = source_after(event.play_in, from - event.record_in, event.drop_frame);
        event.record_out = from;
    }
}

// The run's events: picture with the first sound track, and the second track apart. The tape's sound, mono
// or stereo, serves both, so that a trace finds the tape whichever of them an edit put it on.
void add_reel_events(std::vector<EdlEvent>& events, const CapturedRun& run) {
    const bool has_video = (run.streams & kVideoStream) != 0;
    const bool has_sound = (run.streams & ~kVideoStream) != 0;
    EdlEvent event{.roll = run.tape,
                   .mode = !has_sound  ? EventMode::Video
                           : has_video ? EventMode::Both
                                       : EventMode::Audio,
                   .channel = has_sound ? kFirstAudioTrack : kVideoTrack,
                   .play_in = run.code,
                   .play_out = source_after(run.code, run.end - run.start, run.drop_frame),
                   .record_in = run.start,
                   .record_out = run.end,
                   .drop_frame = run.drop_frame};
    events.push_back(event);
    if (!has_sound) return;
    event.put_on_track(kFirstAudioTrack + 1);
    events.push_back(event);
}

// A table of that number that the destination-tape list does not mark as a captured reel is an edit.
bool is_edited_edl(int reel) {
    return edl_exists(reel) && !edl_desttape_find(reel).value_or(DestTapeEntry{}).is_captured();
}

bool store_reel(int reel, std::vector<EdlEvent>& events, char flag) {
    std::ranges::stable_sort(events, {}, &EdlEvent::record_in);
    for (std::size_t i = 0; i < events.size(); ++i) events[i].number = static_cast<int>(i) + 1;
    // The list says first that the table is a reel's, so that an interruption cannot leave it looking edited.
    if (!edl_desttape_set(reel, flag)) return false;
    if (!events.empty()) return edl_db_write_all(edl_table_name(reel), events);
    return !edl_exists(reel) || edl_fileset_delete(edl_table_name(reel));
}

// What the runs make of one reel's EDL. A reel that is refused keeps no flag, and is not stored.
struct ReelRuns {
    std::vector<EdlEvent> events;
    std::optional<char> flag;
    bool refused = false;
};

ReelRuns open_reel(int number, std::vector<std::string>& problems) {
    if (!is_edited_edl(number)) return {.events = edl_reel_table_read(number, std::nullopt)};
    problems.push_back(format_text("Reel %03d: its number is an edited EDL's; time code left out", number));
    return {.refused = true};
}

void apply_run(ReelRuns& reel, const CapturedRun& run) {
    if (reel.refused) return;
    record_over(reel.events, run.start);
    if (run.tape != kNoCodeTape) {
        add_reel_events(reel.events, run);
        reel.flag = run.drop_frame ? kDropFrameTape : kNonDropTape;
    } else if (!reel.flag) {
        // What stays of earlier runs keeps its kind of time code.
        const DestTapeEntry known = edl_desttape_find(run.record_file).value_or(DestTapeEntry{});
        reel.flag = known.is_captured() ? known.flag : kNonDropTape;
    }
}

bool same_take(const SceneRecord& a, const SceneRecord& b) {
    return a.roll == b.roll && a.play_in == b.play_in && a.play_out == b.play_out && a.take == b.take &&
           a.scene == b.scene && a.prefix == b.prefix && a.description == b.description;
}

SceneRecord scene_of(const CapturedTake& take) {
    SceneRecord record{.roll = take.record_file,
                       .take = take.take,
                       .description = take.description,
                       .play_in = take.in,
                       .play_out = take.out};
    log_parse_scene_label(take.scene, record);
    return record;
}

// The records of the reel's takes, found through the index, so that a long log is not read for every take.
std::vector<RecordNumber> reel_takes(Table& scenes, int roll) {
    std::vector<RecordNumber> numbers;
    const SeekResult found = log_seek_take(scenes, roll, 0);
    if (found != SeekResult::Found && found != SeekResult::NextGreater) return numbers;
    for (bool more = true; more && !scenes.at_end(); more = scenes.skip()) {
        if (log_read_scene(scenes).roll != roll) break;
        numbers.push_back(scenes.record_number());
    }
    return numbers;
}

// Takes of the reel from `from` on were recorded over; one that runs across it keeps its first part. A take
// of no length right at `from` is another take logged there, and stays.
bool take_in_take(Table& scenes, const SceneRecord& take) {
    bool present = false;
    for (const RecordNumber number : reel_takes(scenes, take.roll)) {
        if (!scenes.go(number) || scenes.is_deleted()) continue;
        SceneRecord logged = log_read_scene(scenes);
        if (logged.play_out <= take.play_in) continue;
        if (same_take(logged, take)) {
            present = true;
        } else if (logged.play_in >= take.play_in) {
            if (!scenes.mark_deleted()) return false;
        } else {
            logged.play_out = take.play_in;
            if (log_write_scene(scenes, logged, number) == 0) return false;
        }
    }
    return present || log_write_scene(scenes, take) != 0;
}

template <typename Line>
std::vector<Line> read_log(const std::string& path, std::optional<Line> (*parse)(std::string_view),
                           std::vector<std::string>& problems) {
    std::vector<Line> lines;
    for (const std::string& text : dos_read_lines(path).value_or(std::vector<std::string>{})) {
        if (trim(text).empty()) continue;
        if (std::optional<Line> line = parse(text)) {
            lines.push_back(*line);
        } else {
            problems.push_back(format_text("%s: line left out: %s", path.c_str(), text.c_str()));
        }
    }
    return lines;
}

std::string taking_name(std::string_view log) {
    return std::string(log.substr(0, log.find('.'))) + ".tak";
}

// The log that an earlier run left half taken in comes first, then the new one.
template <typename Line>
void take_in_log(std::string_view log, std::optional<Line> (*parse)(std::string_view),
                 const std::function<bool(std::span<const Line>, std::vector<std::string>&)>& take_in,
                 std::vector<std::string>& problems) {
    const std::string taking = taking_name(log);
    for (const bool is_new : {false, true}) {
        if (is_new && (!dos_file_exists(log) || !dos_rename(log, taking))) continue;
        if (!dos_file_exists(taking)) continue;
        const std::vector<Line> lines = read_log(taking, parse, problems);
        if (take_in(lines, problems)) {
            dos_remove(taking);
        } else {
            problems.push_back(format_text("%s could not be taken in; it is kept as %s",
                                           std::string(log).c_str(), taking.c_str()));
            return;
        }
    }
}

}  // namespace

bool cap_take_in_names(std::span<const CapturedName> names) {
    log_load_reel_labels();
    for (const CapturedName& name : names) log_set_reel_label(name.record_file, name.name);
    return names.empty() || log_save_reel_labels();
}

bool cap_take_in_runs(std::span<const CapturedRun> runs, std::vector<std::string>& problems) {
    std::map<int, ReelRuns> reels;
    for (const CapturedRun& run : runs) {
        const auto [place, is_new] = reels.try_emplace(run.record_file);
        if (is_new) place->second = open_reel(run.record_file, problems);
        apply_run(place->second, run);
    }
    bool stored = true;
    for (auto& [number, reel] : reels) {
        if (reel.flag) stored &= store_reel(number, reel.events, *reel.flag);
    }
    return stored;
}

bool cap_take_in_takes(std::span<const CapturedTake> takes) {
    if (takes.empty()) return true;
    const DbQuiet quiet;
    // The takes of a reel are found through the index, which may be missing or stale.
    std::optional<Table> scenes = log_open_scene_table(SceneIndex::Rebuild);
    if (!scenes || !scenes->has_index()) return false;
    bool stored = true;
    for (const CapturedTake& take : takes) stored = stored && take_in_take(*scenes, scene_of(take));
    return scenes->pack() && scenes->close() && stored;
}

std::vector<std::string> cap_take_in_logs() {
    std::vector<std::string> problems;
    take_in_log<CapturedName>(
        kCaptureNameLog, cap_parse_name_line,
        [](std::span<const CapturedName> names, std::vector<std::string>&) {
            return cap_take_in_names(names);
        },
        problems);
    take_in_log<CapturedRun>(kCaptureCodeLog, cap_parse_code_line, cap_take_in_runs, problems);
    take_in_log<CapturedTake>(
        kCaptureTakeLog, cap_parse_take_line,
        [](std::span<const CapturedTake> takes, std::vector<std::string>&) {
            return cap_take_in_takes(takes);
        },
        problems);
    return problems;
}

}  // namespace kestrel
