/*
 * Carries out the commands that lift, seek, cue, trim, undo and leave, working on the one shared
 * EditorState and then redrawing what they changed. Where a command needs an answer, a menu or box
 * near its button gives it, and dismissing an entry leaves the cursors as they were. An open
 * record event stops a new lift and a trim, but brings no more than a warning from Seek. Lifting
 * spans several presses, so its progress is kept between calls in lift_pending and
 * move_block_held.
 */
#include "base/text.h"
#include "dialogs/reel_picker.h"
#include "editor/commands/commands.h"
#include "editor/commands/trim_panel.h"
#include "editor/playback/playback.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/seek/original_tc.h"
#include "editor/timeline/timeline.h"
#include "editor/titles/titles.h"
#include "edl/edit/lift.h"
#include "edl/edit/move.h"
#include "edl/edit/trim.h"
#include "edl/undo/undo.h"
#include "platform/machine/state.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/named_controls.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

// A menu gives back an index, and ui_control_name turns it into one of these names, so the
// commands never test positions. A new item needs its name here, its entry in the menu and its
// branch in the command.
enum class EventChoice { Delete, Move, Copy, Flip, Count };
enum class SeekChoice { EdlPosition, AvsTimecode, FindOriginal, Count };
enum class CueChoice { Timecode, Event, Count };

// After Seek and Cue the pointer goes back beside the button that opened them.
constexpr int kPointerBelowBox = 10;
// Both shifts go to the left, and just on one monitor; the entry boxes move further than the menu.
constexpr int kCueMenuShift = 90;
constexpr int kCueBoxesShift = 184;

UiPoint lift_boxes() {
    const UiPoint beside = ed_beside(EditorControl::Lift);
    return {beside.x, beside.y - 32};
}

// Flipping exchanges two audio tracks, so exactly two must be on, with video and overlay both off.
bool flip_allowed(const EditState& state) {
    if (state.record_enable[kVideoTrack] || state.record_enable[kOverlayTrack]) return false;
    return edl_enabled_audio_tracks(state).size() == 2;
}

struct EventMenuMemory {
    BlockChoice last = BlockChoice::Move;
};

// Remembers Move or Copy from the press that chose it to the press that finds the block held,
// which shows no menu and has to repeat the choice.
EventMenuMemory& event_memory() {
    return machine_local<EventMenuMemory>();
}

}  // namespace

// Nothing comes back both when no reel matches and when the list is dismissed; the caller can't
// tell them apart. A single match is taken without asking.
std::optional<TimeCodeMatch> ed_find_original_tc(TimeCode label) {
    std::vector<TimeCodeMatch> matches;
    {
        // The inner block takes the busy box down before the list opens. The filter passes over
        // reels that have no file.
        const BusyBox busy("Searching for timecode");
        matches = ed_original_tc_matches(label, ed_frame_rate(),
                                         [](int reel) { return ui_avs_track_letters(reel).has_value(); });
    }
    if (matches.empty()) return std::nullopt;
    if (matches.size() == 1) return matches.front();
    std::vector<std::string> lines;
    // One line for each match, in the same order, since the chosen line is used as the index into
    // the matches.
    for (const TimeCodeMatch& match : matches) lines.push_back(format_text("%d", match.tape));
    const std::optional<int> chosen = ui_list_pick({.title = "Tape # for seek", .width = 14}, lines);
    if (!chosen) return std::nullopt;
    return matches[*chosen];
}

std::optional<int> ed_event_menu() {
    const EditorState& state = ed_state();
    return ed_column_menu(ed_beside(EditorControl::Lift),
                          ui_controls_by_name<EventChoice>(
                              {{EventChoice::Delete, ed_menu_item(" Delete ", 'D')},
                               {EventChoice::Move, ed_menu_item(" Move ", 'M')},
                               {EventChoice::Copy, ed_menu_item(" Copy ", 'C')},
                               {EventChoice::Flip, ed_menu_item(" Flip chans ", 'F', flip_allowed(state))}}),
                          kHelpLift);
}

std::optional<int> ed_seek_choice() {
    const EditorState& state = ed_state();
    // With an empty EDL there is no position to seek to, and the two time code items stay open
    // even when the source is a still. Otherwise a still, which has no time code, leaves EDL
    // Position alone.
    const bool empty = ed_edl_end_time(state) == 0;
    const bool still = !empty && state.source_is_still;
    return ed_column_menu(ed_below(EditorControl::Seek),
                          ui_controls_by_name<SeekChoice>(
                              {{SeekChoice::EdlPosition, ed_menu_item(" EDL Position ", 'E', !empty)},
                               {SeekChoice::AvsTimecode, ed_menu_item(" AVS Timecode ", 'A', !still)},
                               {SeekChoice::FindOriginal, ed_menu_item(" Find Original TC ", 'F', !still)}}),
                          kHelpSeekAndCue);
}

std::optional<int> ed_cue_choice() {
    return ed_column_menu(
        ed_below(EditorControl::Cue, ed_single_screen() ? -kCueMenuShift : 0),
        ui_controls_by_name<CueChoice>({{CueChoice::Timecode, ed_menu_item(" Timecode ", 'T')},
                                        {CueChoice::Event, ed_menu_item(" Event # ", 'E')}}),
        kHelpSeekAndCue);
}

// The press is read from the state. With a block held, the remembered choice goes to
// edl_lift_to_clipboard once more. With nothing pending, the events are lifted and lift_pending is
// set, unless a record event is open or no track is on. With a lift pending, the menu decides, and
// each of its outcomes clears lift_pending, so that the next press does not find an old lift.
void ed_event_command() {
    EditorState& state = ed_state();
    if (state.move_block_held) {
        edl_lift_to_clipboard(state, event_memory().last);
        ed_timeline_redraw();
        ed_refresh_record_frame();
        return;
    }
    if (!state.lift_pending) {
        if (edl_record_is_open(state)) {
            ed_message_box(lift_boxes(), "Cannot Lift", "Record Event is Active");
        } else if (!ed_any_track_enabled(state)) {
            ed_message_box(lift_boxes(), "Cannot Lift", "No Mode Selected");
        } else {
            edl_lift_events(state);
            state.lift_pending = true;
            ed_timeline_redraw();
        }
        return;
    }
    const std::optional<int> choice = ed_event_menu();
    if (!choice) {
        state.lift_pending = false;
    } else if (ui_control_name<EventChoice>(*choice) == EventChoice::Delete) {
        // The first press calls edl_lift_events with lift_pending off, Delete calls it with the
        // flag on: clear it only after the call.
        state.lift_pending = true;
        edl_lift_events(state);
        state.lift_pending = false;
    } else if (ui_control_name<EventChoice>(*choice) == EventChoice::Flip) {
        edl_flip_tracks(state);
        state.lift_pending = false;
        state.move_block_held = false;
    } else {
        event_memory().last = ui_control_name<EventChoice>(*choice) == EventChoice::Move ? BlockChoice::Move
                                                                                         : BlockChoice::Copy;
        edl_lift_to_clipboard(state, event_memory().last);
        state.lift_pending = false;
    }
    ed_timeline_redraw();
    ed_refresh_record_frame();
}

void ed_undo_command() {
    EditorState& state = ed_state();
    edl_undo_command(state);
    // The EDL that undo brings back may end before the cursor, so the cursor is brought in before
    // anything is drawn.
    edl_clamp_record_cursor(state);
    ed_timeline_redraw();
    ed_show_record_frame();
}

namespace {

// Asks nothing when there are no unsaved changes. The box opens 24 pixels to the right of the
// first question.
bool changes_may_go() {
    const UiPoint at = ed_below(EditorControl::Quit);
    return !ed_state().changes_made ||
           ed_confirm({at.x + 24, at.y}, "Exit Edit!\nChanges will be discarded!", "Are You Sure?");
}

}  // namespace

bool ed_quit_confirmed() {
    const UiPoint at = ed_below(EditorControl::Quit);
    if (!ed_confirm(at, "Exit Edit!", "Are You Sure?")) return false;
    return changes_may_go();
}

// A close of the window is the first answer; the second still guards unsaved changes, and choosing to stay
// withdraws the close.
bool ed_quit_on_close() {
    if (!ui_close_take()) return false;
    if (changes_may_go()) return true;
    ui_close_withdraw();
    return false;
}

void ed_seek() {
    EditorState& state = ed_state();
    const UiPoint at = ed_below(EditorControl::Seek);
    // Looked at before any box opens, while the last event is still the press that gave the
    // command. A double click skips the menu and takes EDL Position.
    const bool double_click = ui_event_last().is_mouse() && ui_wait_double_click();
    if (edl_record_is_open(state)) ed_message_box(at, "Warning: ", "Event in Progress");
    SeekChoice choice = SeekChoice::EdlPosition;
    if (!double_click) {
        const std::optional<int> chosen = ed_seek_choice();
        if (!chosen) return;
        choice = ui_control_name<SeekChoice>(*chosen);
    }
    const UiPoint entry{at.x + 24, at.y};
    if (choice == SeekChoice::EdlPosition) {
        // Without an event under the cursor the source stays, and shows its first frame.
        const int kept_source = state.current_source;
        const TimeCode kept_position = state.source_position;
        if (edl_source_at_record_cursor(state)) {
            state.source_is_still = false;
            ed_show_source_frame();
        } else {
            // The lookup works on the state itself, so the source is put back from the copy. The
            // position is zero just for the drawing: a source standing at 450 shows frame 0 and
            // stands at 450 again.
            state.current_source = kept_source;
            state.source_position = 0;
            ed_show_source_frame();
            state.source_position = kept_position;
        }
        ui_pointer_move({at.x, at.y + kPointerBelowBox});
    } else if (choice == SeekChoice::AvsTimecode) {
        if (state.current_source <= 0) {
            ed_message_box(entry, "Cannot Perform Cue", "No Open AVSS file");
            return;
        }
        if (const std::optional<TimeCode> frames = ed_tc_entry("Cue to Timecode", "Timecode", entry)) {
            // Set before the call, because the frame is shown from the state, and limited
            // afterwards by what the call returns. If that is 899, an entry of 900 stays and 1200
            // becomes 900.
            state.source_position = *frames;
            // One past the last frame is where a piece that ends on the last frame is marked out.
            state.source_position = std::min(*frames, ed_show_source_frame() + 1);
        }
        ui_pointer_move({at.x, at.y - kPointerBelowBox});
    } else {
        const std::optional<TimeCode> label = ed_tc_entry("Original Timecode", "Timecode", entry);
        if (!label) return;
        // Reel, position and the still flag change together. Without a match, or with the list
        // dismissed, the source stays as it is and the pointer moves all the same.
        if (const std::optional<TimeCodeMatch> place = ed_find_original_tc(*label)) {
            state.current_source = place->reel;
            state.source_position = place->position;
            state.source_is_still = false;
            ed_show_source_frame();
        }
        ui_pointer_move({at.x, at.y - kPointerBelowBox});
    }
}

void ed_cue() {
    EditorState& state = ed_state();
    // On one monitor the Cue button stands near the screen's right edge: its boxes open further left.
    const UiPoint at = ed_below(EditorControl::Cue, ed_single_screen() ? -kCueBoxesShift : 0);
    const std::optional<int> choice = ed_cue_choice();
    if (!choice) return;
    if (ui_control_name<CueChoice>(*choice) == CueChoice::Timecode) {
        const std::optional<TimeCode> frames = ed_tc_entry("Cue to Timecode", "Timecode", at);
        if (!frames) return;
        state.record_cursor = *frames;
    } else {
        const std::optional<int> event = ed_number_entry("Cue to Event", "Event #", at);
        // Events count from 1 up to the one before next_free: with next_free at 8, the numbers 1
        // to 7 are taken. Any other leaves the cursor alone without a message.
        if (!event || *event <= 0 || *event >= state.edl.next_free()) return;
        state.record_cursor = state.edl[*event].record_in;
    }
    ed_timeline_redraw();
    ed_show_record_frame();
    ui_pointer_move({at.x, at.y - kPointerBelowBox});
}

void ed_trim_command() {
    EditorState& state = ed_state();
    const UiPoint at = lift_boxes();
    if (ed_lift_in_progress(state)) {
        ed_message_box(at, "Cannot Trim", "Lift in Progress");
        return;
    }
    if (edl_record_is_open(state)) {
        ed_message_box(at, "Cannot Trim", "Record Event is Active");
        return;
    }
    if (!ed_any_track_enabled(state)) {
        ed_message_box(at, "Cannot Trim", "No mode selected");
        return;
    }
    // The flag and the total enclose the trim. Both are reset before the screen is drawn, so that
    // the drawing finds the trim ended.
    state.trim_active = true;
    state.trim_total = 0;
    edl_trim_apply(state);
    ed_trim_panel_close();
    state.trim_active = false;
    state.trim_total = 0;
    ed_draw_edit_screen();
    ed_show_both_frames();
}

void ed_info_box() {
    const EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    // The same number field serves stills and reels, so the still flag is tested first.
    const std::string source = state.source_is_still ? format_text("Overlay File: %03d", state.current_source)
                               : state.current_source == kBlackRoll
                                   ? std::string("AVS File:     Black")
                                   : format_text("AVS File:     %03d", state.current_source);
    const std::string title = state.current_edl > 0 ? ed_label_of_edl(state.current_edl) : "";
    const std::string text = format_text(
        "Editing EDL:  %03d %s\n%s\nEDL RT Len:   %s\n", state.current_edl, title.c_str(), source.c_str(),
        tc_format(end > 0 ? tc_add_frames(0, end, ed_frame_rate()) : 0, ed_frame_rate()).c_str());
    const UiPoint at = ed_below(EditorControl::Info);
    const BusyBox box(at.x, at.y, text);
    // Other keys are swallowed while the box stands; it closes when the function returns.
    while (true) {
        const InputEvent event = ui_event_wait();
        if (event.is(Key::Esc) || event.is_press()) break;
    }
}

}  // namespace kestrel
