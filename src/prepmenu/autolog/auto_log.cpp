/*
 * Copies takes within the scene table from one reel to another, following the events of an EDL.
 * The command asks its questions, then run_pass opens the table with a fresh index, runs the
 * forward or the reverse pass and closes it. A pass walks the events in order: prep_scene_covering
 * finds the take at the present place, and where there is none prep_next_scene_start tells how far
 * to jump. The searches move the table's current record, and the takes found are written back to
 * the same table under a new roll and new times.
 */
#include "prepmenu/autolog/auto_log.h"

#include <algorithm>
#include <vector>

#include "dialogs/edl_picker.h"
#include "dialogs/menu_program.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "media/system_block.h"
#include "platform/tables/database.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr UiPoint kChoiceCorner = {244, 240};

enum class Direction { Forward, Reverse };

std::optional<SceneRecord> scene_here(const Table& scenes) {
    if (scenes.at_end() || scenes.is_deleted()) return std::nullopt;
    return log_read_scene(scenes);
}

bool starts_at(const Table& scenes, int roll, TimeCode frame) {
    const SceneRecord take = log_read_scene(scenes);
    return take.roll == roll && take.play_in == frame;
}

bool is_live(const Table& scenes) {
    return !scenes.at_end() && !scenes.is_deleted();
}

// The record time reached from `record` after the source has moved from `source` over `frames`.
TimeCode advance(TimeCode record, TimeCode source, int32_t frames, bool drop_frame) {
    // Drop-frame numbering leaves out some numbers, so a plain sum would be off once the range
    // crosses such a gap.
    return drop_frame ? tc_add_frames_across(source, record, frames, system_block().frame_rate())
                      : record + frames;
}

// The take comes by value, so everything but the roll and the two times is carried over from the
// one found.
bool append_take(Table& scenes, SceneRecord take, int roll, TimeCode in, TimeCode out) {
    take.roll = roll;
    take.play_in = in;
    take.play_out = out;
    return log_write_scene(scenes, take) != 0;
}

// Walks one event's source range, take by take; a stretch without a take moves the record time on all
// the same.
bool forward_event(Table& scenes, const EdlEvent& event, int reel, bool drop_frame) {
    TimeCode record = event.record_in;
    TimeCode source = event.play_in;
    // An event of no length would find the same place for ever.
    while (source < event.play_out) {
        TimeCode end = 0;
        if (const std::optional<SceneRecord> take = prep_scene_covering(scenes, event.roll, source)) {
            // Both ends are trimmed to the event: the new take begins at source, not where the
            // found take starts, and ends no later than the event.
            end = std::min(take->play_out, event.play_out);
            const TimeCode record_end = advance(record, source, end - source, drop_frame);
            if (!append_take(scenes, *take, reel, record, record_end)) return false;
        } else if (const std::optional<TimeCode> next =
                       prep_next_scene_start(scenes, event.roll, source, event.play_out)) {
            end = *next;
        } else {
            return true;
        }
        record = advance(record, source, end - source, drop_frame);
        source = end;
    }
    return true;
}

// Walks the event in record time and turns each place into source time by its distance from the
// event's start. With the event at record 1000-1200 from source 100, a take of the reel at
// 1050-1300 is cut to 1050-1200 and logged on the tape as 150-300.
bool reverse_event(Table& scenes, const EdlEvent& event, int reel) {
    TimeCode place = event.record_in;
    while (place < event.record_out) {
        if (const std::optional<SceneRecord> take = prep_scene_covering(scenes, reel, place)) {
            const TimeCode end = std::min(take->play_out, event.record_out);
            if (!append_take(scenes, *take, event.roll, event.play_in + (place - event.record_in),
                             event.play_in + (end - event.record_in)))
                return false;
            place = end;
        } else if (const std::optional<TimeCode> next =
                       prep_next_scene_start(scenes, reel, place, event.record_out)) {
            place = *next;
        } else {
            return true;
        }
    }
    return true;
}

std::optional<std::vector<EdlEvent>> load_edl(int edl) {
    return edl_db_read_all(edl_table_name(edl));
}

// Every take of the reel marked deleted, then gone with the pack.
bool prep_delete_reel_scenes(Table& scenes, int reel) {
    // An empty table has nothing to remove and counts as done.
    return scenes.record_count() == 0 || (log_remove_reel_takes(scenes, reel) && scenes.pack());
}

std::optional<Direction> ask_direction() {
    const std::optional<int> chosen = ui_choice_box(
        {.text = "Auto-Log EDL",
         .buttons = {ui_button("Forward\nLog to AVS", 'F'), ui_button("Reverse\nLog to Tape", 'R')},
         .help_topic = kHelpAutoLog,
         .x = kChoiceCorner.x,
         .y = kChoiceCorner.y});
    if (!chosen) return std::nullopt;
    // The choice is the button's place in the list above, from 0, so a change of their order has
    // to be made here too.
    return *chosen == 0 ? Direction::Forward : Direction::Reverse;
}

bool prep_edl_is_drop_frame(int edl) {
    return menu_desttape_flag(edl) == kDropFrameTape;
}

AutoLogOutcome run_pass(Direction direction, int edl) {
    const bool drop_frame = prep_edl_is_drop_frame(edl);
    const BusyBox busy("Auto-Logging EDL");
    // The searches need the index, which may be missing or stale.
    std::optional<Table> scenes = log_open_scene_table(SceneIndex::Rebuild);
    if (!scenes) return AutoLogOutcome::LogNotWritten;
    const AutoLogOutcome outcome = direction == Direction::Forward
                                       ? prep_autolog_forward(*scenes, edl, drop_frame)
                                       : prep_autolog_reverse(*scenes, edl);
    // The close stands first in the condition so that it is done whatever the outcome. Its failure
    // replaces Done, but not an earlier failure.
    if (!scenes->close() && outcome == AutoLogOutcome::Done) return AutoLogOutcome::LogNotWritten;
    return outcome;
}

}  // namespace

// Takes that Del marked stay in the table until it is packed; both searches step over them, so that a
// deleted take does not end the logging of an event.
std::optional<SceneRecord> prep_scene_covering(Table& scenes, int roll, TimeCode frame) {
    const SeekResult found = log_seek_take(scenes, roll, frame);
    if (found == SeekResult::Error) return std::nullopt;
    // A live take that starts at the frame: the seek stops on the first of those that do.
    if (found == SeekResult::Found) {
        while (!scenes.at_end() && scenes.is_deleted() && starts_at(scenes, roll, frame)) scenes.skip(1);
    }
    // Also true when every take at the frame was marked deleted: one that starts earlier may still
    // cover it.
    if (found != SeekResult::Found || !is_live(scenes) || !starts_at(scenes, roll, frame)) {
        // Else the last live take that starts before it.
        if (scenes.at_end()) {
            scenes.bottom();
        } else {
            // When the seek stopped on the first record there is nothing before it and skip stays
            // there. The checks below then turn that record down, as it lies beyond the place
            // sought.
            scenes.skip(-1);
        }
        while (scenes.is_deleted() && scenes.position() > 1) scenes.skip(-1);
    }
    const std::optional<SceneRecord> take = scene_here(scenes);
    // The record before may belong to another roll or have ended already. The end is exclusive: a
    // take 0-150 covers 149 but not 150.
    if (!take || take->roll != roll || take->play_in > frame || take->play_out <= frame) return std::nullopt;
    return take;
}

std::optional<TimeCode> prep_next_scene_start(Table& scenes, int roll, TimeCode frame, TimeCode limit) {
    const SeekResult found = log_seek_take(scenes, roll, frame);
    if (found != SeekResult::Found && found != SeekResult::NextGreater) return std::nullopt;
    while (!scenes.at_end() && scenes.is_deleted()) scenes.skip(1);
    const std::optional<SceneRecord> take = scene_here(scenes);
    // The first live take from the frame on decides. With takes at 0-150 and 200-400, frame 150
    // and limit 300 give 200, while a limit of 200 gives nothing.
    if (!take || take->roll != roll || take->play_out <= frame || take->play_in >= limit) return std::nullopt;
    return std::max(frame, take->play_in);
}

AutoLogOutcome prep_autolog_forward(Table& scenes, int edl, bool drop_frame) {
    const std::optional<std::vector<EdlEvent>> events = load_edl(edl);
    if (!events) return AutoLogOutcome::EdlNotLoaded;
    // The loop logs its takes under this same reel, so the old ones have to go before it and not
    // after.
    if (!prep_delete_reel_scenes(scenes, edl)) return AutoLogOutcome::LogNotWritten;
    for (const EdlEvent& event : *events) {
        if (event.mode != EventMode::Audio && !forward_event(scenes, event, edl, drop_frame))
            return AutoLogOutcome::LogNotWritten;
    }
    return AutoLogOutcome::Done;
}

AutoLogOutcome prep_autolog_reverse(Table& scenes, int edl) {
    const std::optional<std::vector<EdlEvent>> events = load_edl(edl);
    if (!events) return AutoLogOutcome::EdlNotLoaded;
    // Picture and sound of one stretch of tape lie on several tracks: its takes are logged back once.
    const auto same_stretch = [](const EdlEvent& a, const EdlEvent& b) {
        return a.roll == b.roll && a.play_in == b.play_in && a.record_in == b.record_in &&
               a.record_out == b.record_out;
    };
    for (auto event = events->begin(); event != events->end(); ++event) {
        const auto same = [&](const EdlEvent& earlier) { return same_stretch(earlier, *event); };
        // Only the events before this one are looked at, so the first of a group is logged and its
        // repeats are skipped.
        if (std::any_of(events->begin(), event, same)) continue;
        if (!reverse_event(scenes, *event, edl)) return AutoLogOutcome::LogNotWritten;
    }
    return AutoLogOutcome::Done;
}

void prep_autolog_command() {
    const std::optional<Direction> direction = ask_direction();
    // Backing out of any of the three questions ends the command with the log unchanged.
    if (!direction) return;
    const std::optional<int> edl =
        edl_select_dialog({.title = "Select EDL to Auto-Log", .help_topic = kHelpAutoLog});
    if (!edl) return;
    if (ui_confirm_box("Warning: This will remove all information", "Previously logged for this file") !=
        BoxAnswer::Okay)
        return;
    if (run_pass(*direction, *edl) == AutoLogOutcome::LogNotWritten)
        ui_message_box("Auto-Log EDL Fails", "The scene log could not be written");
}

}  // namespace kestrel
