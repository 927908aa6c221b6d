/*
 * Draws the edit screen and runs its settings dialog, EDL list window and function keys. All of
 * them work on the shared EditorState: a change goes into the state first, and the drawing then
 * reads it from there. The full drawing ends in the refresh, which repaints just the parts that
 * commands alter. The list window moves the same record cursor as the time line, so it brings the
 * time line back into step when it closes. A count of open dialogs in the state keeps function
 * keys from acting underneath one.
 */
#include <algorithm>

#include "base/text.h"
#include "editor/commands/commands.h"
#include "editor/edl_list/edl_list.h"
#include "editor/effects/effects.h"
#include "editor/paged_list/paged_list.h"
#include "editor/playback/playback.h"
#include "editor/pointer/video_pointer.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/screen/layout.h"
#include "editor/screen/screen_frame.h"
#include "editor/screen/screen_icons.h"
#include "editor/screen/styles.h"
#include "editor/settings/configuration.h"
#include "editor/sync/sync_counter.h"
#include "editor/timeline/timeline.h"
#include "editor/titles/titles.h"
#include "edl/source/event_scene.h"
#include "engine/board/display.h"
#include "engine/play_request.h"
#include "job/scene_table.h"
#include "media/still_file.h"
#include "platform/graphics/input.h"
#include "platform/graphics/screen.h"
#include "platform/machine/ems.h"
#include "ui/boxes/help.h"
#include "ui/boxes/list_picker.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/shapes.h"
#include "ui/draw/style.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

// The stride of F6 and F7, where F4 and F5 move the cursor by 1.
constexpr int kLongStep = 150;

// On one monitor the narrow panels give the name and the time a line each.
std::string source_text(const EditorState& state, std::string_view between) {
    // Black has no number and no position worth showing, so it stands alone.
    if (state.current_source == kBlackRoll) return "Black";
    const std::string prefix = state.source_is_still ? "Still " : "Reel ";
    return prefix + format_text("%03d", state.current_source) + std::string(between) +
           tc_format(state.source_position, ed_frame_rate());
}

void draw_info() {
    const EditorState& state = ed_state();
    const EditScreenLayout& layout = ed_layout();
    const std::string title =
        state.current_edl > 0 ? std::string(trim(ed_label_of_edl(state.current_edl))) : "New";
    std::string first_line =
        format_text("EDL %03d %s%s", state.current_edl, title.c_str(), state.changes_made ? " *" : "");
    // A long title is cut to the box, keeping the mark of unsaved changes.
    constexpr int kBoxMargins = 8;
    // In whole characters and never below zero: a box 168 wide with characters of 8 has room for
    // 20.
    const auto room =
        static_cast<std::size_t>(std::max(0, (layout.info.width() - kBoxMargins) / ui_char_width()));
    // The mark may already be at the end of the text and be cut off with it, so it is put on
    // again. With room for 20, unsaved changes leave 18 characters of text, less trailing blanks,
    // and then the mark. The inner min keeps the unsigned subtraction from wrapping when the room
    // is smaller than the mark.
    if (first_line.size() > room) {
        const std::string mark = state.changes_made ? " *" : "";
        first_line = std::string(trim_right(first_line.substr(0, room - std::min(room, mark.size())))) + mark;
    }
    const std::string text = first_line + "\n" + (state.follow_source ? "Overwrite" : "Insert");
    ui_draw_label_box(layout.info, text, kStyleReadout);
    const std::string_view between = ed_single_screen() ? "\n" : " ";
    ui_draw_label_box(layout.source_readout, source_text(state, between), kStyleReadout);
    ui_draw_label_box(layout.record_readout,
                      "Record" + std::string(between) + tc_format(state.record_cursor, ed_frame_rate()),
                      kStyleReadout);
}

// F2 and F3 always show the record side; the steps only in an EDL that has events.
void move_cursor(TimeCode time, bool even_when_empty = false) {
    EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    // The end itself is allowed. In an EDL of 1000, F7 at 900 stops at 1000, and F4 at 0 stays
    // there; in an empty EDL the cursor is 0.
    state.record_cursor = std::clamp(time, TimeCode{0}, std::max(TimeCode{0}, end));
    if (end <= 0 && !even_when_empty) return;
    ed_timeline_show_cursor();
    ed_show_record_frame();
    ed_source_follows_record();
}

}  // namespace

// Paints from back to front: picture area, panels, controls, then icons and read-outs. What is
// drawn earlier would be covered if the panels came later.
void ed_draw_edit_screen() {
    const EditScreenLayout& layout = ed_layout();
    gfx_hide_pointer();
    if (!layout.pictures.empty()) ui_paint_rect(layout.pictures, kVideoKeyColour);
    ui_draw_label_box(layout.source_panel, "", kStyleEditorPanel);
    ui_draw_label_box(layout.record_panel, "", kStyleEditorPanel);
    if (ed_single_screen()) ed_draw_screen_frame();
    // The switches stay in their row, greyed while Stream Muting is off: their caption stays with them.
    if (!layout.stream_caption.empty()) ui_draw_label_box(layout.stream_caption, "Streams", kStyleReadout);
    // The table's first four controls are left out by their position, so the order of the table
    // matters here.
    for (const ControlRecord& control : ed_controls().subspan(4)) {
        // An empty rectangle or one left of the screen marks a control that this layout does not
        // show.
        if (control.rect.empty() || control.rect.left < 0) continue;
        if (!control.enabled() && !control.has(kControlStatic) && control.rect.width() <= 1) continue;
        ui_control_draw(control);
        if (!control.enabled()) ui_control_grey(control);
    }
    ed_screen_icons_draw();
    // The buttons have just been painted over. Forgetting the lights makes the refresh at the end
    // set them afresh instead of trusting what was lit before.
    for (int i = 0; i < static_cast<int>(EditorControl::Count); ++i)
        ed_forget_light(static_cast<EditorControl>(i));
    ui_draw_label_box(layout.help_note, "F1-Help", kStyleReadout);
    gfx_show_pointer();
    ed_timeline_redraw();
    ed_refresh_screen();
}

// The pointer is hidden around the drawing, so that it is not caught in what is painted beneath
// it.
void ed_refresh_screen() {
    gfx_hide_pointer();
    ed_update_lights();
    draw_info();
    ed_sync_counter_draw();
    ed_timeline_draw_duration();
    gfx_show_pointer();
}

// Flips go straight into the live settings while the dialog is open, and the copy taken here shows
// at the end which of them really changed. Leaving with Esc keeps the flips. An item flipped twice
// counts as unchanged.
void ed_configuration() {
    EditorState& state = ed_state();
    const EditorSettings before = state.settings;
    const bool single = ed_single_screen();
    std::vector<ControlRecord> items;
    std::vector<char> keys;
    for (const ConfigurationItem& item : ed_configuration_items(single)) {
        const char key = item.hot_key;
        // Keys and items are filled side by side, so that an item's index also finds its key.
        keys.push_back(key);
        items.push_back(ui_check_item(item.label, key, item.is_on(state.settings))
                            .help(kHelpConfiguration)
                            .calls([key, single](ControlRecord&) {
                                ed_configuration_flip(ed_state().settings, key, single);
                                return HookResult::Handled;
                            }));
    }
    FormRecord form{.style = kStyleColumnBar, .controls = ControlList(items)};
    // Nothing has been flipped yet, so there is nothing to undo.
    if (!ui_form_build_toggles(form)) return;
    // A press on an item's label flips it as a press on its box does: the label takes a control of its own.
    const int item_count = static_cast<int>(items.size());
    std::vector<ControlRecord> controls(form.controls.begin(), form.controls.end());
    // The labels follow the boxes in the same order: with 10 items, the label of item 3 is control
    // 13. The reference to the box serves just to build the new control, since push_back may move
    // the vector's contents.
    for (int item = 0; item < item_count; ++item) {
        const UiRect& box = controls[item].rect;
        controls.push_back(ui_hidden_control({}, {box.right + 1, box.top, form.rect.right - 4, box.bottom})
                               .help(kHelpConfiguration));
    }
    form.controls = ControlList(std::move(controls));
    {
        const UiPoint at = ed_below(EditorControl::Configuration);
        const ShownForm shown(form, at.x, at.y);
        do {
            const int chosen = ui_form_run(form.controls.slice(0, form.controls.count()));
            // Esc gives the control under the pointer too: only a press flips.
            if (chosen >= item_count && chosen < 2 * item_count && ui_event_last().is_press()) {
                // A label has no hook of its own, so both the box on the screen and the setting
                // behind it are changed here.
                ui_control_toggle(form.controls.slice(0, item_count), chosen - item_count);
                ed_configuration_flip(state.settings, keys[chosen - item_count], single);
            }
        } while (ui_event_in_dialog(ui_form_outer_rect(form)));
    }
    const ConfigurationChanges changes = ed_configuration_changes(before, state.settings);
    // Levels and effects are part of the cached play events: they are looked up afresh.
    if (changes.mixing || changes.effects_marks) edl_clear_marks(state.edl);
    if (changes.build_effects) ed_fx_build_missing();
    if (changes.stream_toggles) {
        ed_enable_stream_switches(state.settings.stream_muting);
        // With muting off the switches are greyed, and a stream left off could not be turned on
        // again there; all are turned on.
        if (!state.settings.stream_muting) state.stream_enable.fill(true);
    }
    if (changes.yc_output) dvi_set_yc_output(state.settings.yc_output);
    if ((changes.yc_output || changes.layout || changes.source_picture) && !ed_paged_list_is_up())
        ed_show_both_frames();
    ed_draw_edit_screen();
}

namespace {

// The EDL list window, in character cells of 8 x 8 pixels; a line of text is two cells high. Below the
// header line there is room for 19 events and the two view boxes.
constexpr int kListCell = 8;
constexpr int kListColumns = 76;
constexpr int kListRows = 48;
constexpr int kListShownLines = 19;
// One less than the lines shown, so that neighbouring pages share an event.
constexpr int kListPageStep = 18;
constexpr int kListArrowColumn = 73;
constexpr int kListArrowColumns = 3;
constexpr int kListLineHeight = 2 * kListCell;
constexpr int kViewBoxWidth = 12 * kListCell;

struct EdlListWindow {
    int window = kNoWindow;
    UiRect client;
    std::optional<Table> scenes;
    std::vector<EdlListLine> lines;

    UiRect line_rect(int line) const {
        const int top = client.top + line * kListLineHeight;
        // Ends a column short of the arrows: the text reaches 575 pixels from the left edge, and
        // the arrows begin at 584.
        return {client.left, top, client.left + (kListArrowColumn - 1) * kListCell - 1,
                top + kListLineHeight - 1};
    }
    UiRect arrow_rect(bool up) const {
        const int left = client.left + kListArrowColumn * kListCell;
        // The lower arrow is level with the last event line, number 19, which begins 304 pixels
        // down.
        const int top = up ? client.top : line_rect(kListShownLines).bottom - kListLineHeight + 1;
        return {left, top, left + kListArrowColumns * kListCell - 1, top + kListLineHeight - 1};
    }
    UiRect view_box(bool logging) const {
        const int top = client.bottom - kListLineHeight - 5;
        // Logging stands at the left, 8 pixels in, and Time code beside it at 112.
        const int left = client.left + kListCell + (logging ? 0 : kViewBoxWidth + kListCell);
        return {left, top, left + kViewBoxWidth - 1, top + kListLineHeight + 3};
    }
};

void draw_arrow_button(const UiRect& rect, ArrowDirection direction) {
    ui_draw_label_box(rect, "", kStyleButton);
    const UiRect inner{rect.left + 5, rect.top + 4, rect.right - 5, rect.bottom - 4};
    ui_draw_arrow(inner,
                  {.direction = direction, .outline_colour = kColourBlack, .fill_colour = kColourBlack});
}

// Lights the lines whose events cover the record cursor; the lines are drawn afresh before.
void ed_edl_list_mark_current(const EdlListWindow& list) {
    const TimeCode cursor = ed_state().record_cursor;
    for (int line = 0; line < std::ssize(list.lines); ++line) {
        // The end is outside the event: one from 100 to 150 is lit at 149 and not at 150. Several
        // may be lit at once. Inverting a second time would put them out, hence the need for fresh
        // lines.
        if (list.lines[line].record_in <= cursor && cursor < list.lines[line].record_out)
            ui_invert_rect(list.line_rect(line + 1));
    }
}

// Draws the lines from the record cursor on, and the view boxes.
void ed_edl_list_fill(EdlListWindow& list) {
    EditorState& state = ed_state();
    const bool logging = state.settings.edl_list_view;
    // Without a scene table each event simply has no scene, and the logging view still opens.
    const SceneOfEvent scene_of = [&](const EdlEvent& event) -> std::optional<SceneRecord> {
        if (!list.scenes) return std::nullopt;
        return edl_find_scene_of_event(*list.scenes, event.play_in, event.roll);
    };
    // Filling also moves the shared cursor, to where the list begins; callers must expect it to
    // differ from what they set.
    state.record_cursor = ed_edl_list_start(state.edl, state.record_cursor);
    // An empty function in the time code view spares the search for scenes.
    list.lines = ed_edl_list_lines(state, state.record_cursor, kListShownLines, ed_frame_rate(),
                                   logging ? scene_of : SceneOfEvent{}, ed_still_label);
    gfx_hide_pointer();
    ui_window_select_port(list.window);
    ui_use_colors(kColourBlack, kColourWhite);
    // Clears the header and all event lines, which a shorter list would otherwise leave standing.
    // The arrow buttons lie outside and are drawn just once, when the window opens.
    ui_paint_rect(
        {list.client.left, list.client.top, list.line_rect(0).right, list.line_rect(kListShownLines).bottom},
        kColourWhite);
    const auto text_at = [&](int line) {
        return UiPoint{list.client.left + kListCell / 2, list.line_rect(line).bottom - 2};
    };
    if (!list.lines.empty()) ui_draw_text(text_at(0), logging ? kEdlLoggingHeader : kEdlListHeader);
    for (int line = 0; line < std::ssize(list.lines); ++line)
        ui_draw_text(text_at(line + 1), list.lines[line].text);
    ed_edl_list_mark_current(list);
    // The loop variable is the view that a box stands for, true for Logging; the view in use is
    // inverted.
    for (const bool box : {true, false}) {
        ui_draw_label_box(list.view_box(box), box ? "Logging" : "Time code", kStyleButton);
        if (box == logging) ui_invert_rect(list.view_box(box));
    }
    gfx_show_pointer();
}

void set_list_cursor(EdlListWindow& list, TimeCode time) {
    EditorState& state = ed_state();
    state.record_cursor = std::clamp(time, TimeCode{0}, std::max(TimeCode{0}, ed_edl_end_time(state)));
    ed_edl_list_fill(list);
}

void step_list(EdlListWindow& list, int events) {
    EditorState& state = ed_state();
    set_list_cursor(list,
                    ed_cursor_step_events(state.edl, state.record_cursor, events, ed_edl_end_time(state)));
}

// A press on an arrow button keeps it lit while the list steps.
void press_arrow(EdlListWindow& list, bool up) {
    // Inverted twice: once to light, once to restore. That works because filling the list leaves
    // the arrows alone.
    ui_invert_rect(list.arrow_rect(up));
    step_list(list, up ? -kListPageStep : kListPageStep);
    ui_invert_rect(list.arrow_rect(up));
}

void set_list_view(EdlListWindow& list, bool logging) {
    EditorState& state = ed_state();
    // Pressing the view already in use redraws nothing. The choice is a setting, so it outlasts
    // the window.
    if (state.settings.edl_list_view == logging) return;
    state.settings.edl_list_view = logging;
    ed_edl_list_fill(list);
}

// False when the press or key leaves the window.
bool handle_list_event(EdlListWindow& list, const InputEvent& event) {
    EditorState& state = ed_state();
    if (event.is_press()) {
        const UiPoint point = gfx_pointer_position();
        // The whole window counts, frame included: a press on the frame or on a blank part keeps
        // it open.
        if (!ui_window_record(list.window)->rects.whole.contains(point)) return false;
        if (list.arrow_rect(true).contains(point)) return press_arrow(list, true), true;
        if (list.arrow_rect(false).contains(point)) return press_arrow(list, false), true;
        for (const bool box : {true, false}) {
            if (list.view_box(box).contains(point)) return set_list_view(list, box), true;
        }
        // Setting the cursor refills list.lines inside this loop. The bound is read anew on each
        // pass, and the lines do not overlap, so one press acts on one line at most.
        for (int line = 0; line < std::ssize(list.lines); ++line) {
            if (list.line_rect(line + 1).contains(point)) set_list_cursor(list, list.lines[line].record_in);
        }
        return true;
    }
    if (event.is(Key::Esc)) return false;
    if (event.is(Key::Home)) set_list_cursor(list, 0);
    // The end lies just past the last event, so the cursor goes one before it: 999 for an EDL of
    // 1000, and 0 for an empty one.
    if (event.is(Key::End)) set_list_cursor(list, std::max(TimeCode{0}, ed_edl_end_time(state) - 1));
    if (event.is(Key::Up) || event.is(Key::Down)) step_list(list, event.is(Key::Up) ? -1 : 1);
    if (event.is(Key::PageUp) || event.is(Key::PageDown))
        step_list(list, event.is(Key::PageUp) ? -kListPageStep : kListPageStep);
    if (event.is_char('T') || event.is_char('t')) set_list_view(list, false);
    if (event.is_char('L') || event.is_char('l')) set_list_view(list, true);
    return true;
}

}  // namespace

void ed_edl_list_window() {
    EditorState& state = ed_state();
    EdlListWindow list;
    list.window = ui_window_create("EDL List", nullptr, kListColumns * kListCell, kListRows * kListCell);
    if (list.window == kNoWindow || !ui_window_show(list.window, 2 * kListCell, 4 * kListCell)) {
        // A window that was created but can't be shown still has to be given back.
        if (list.window != kNoWindow) ui_window_destroy(list.window);
        return;
    }
    list.client = ui_window_record(list.window)->rects.client;
    list.scenes = log_open_scene_table(SceneIndex::Open);
    // Makes ed_event_hook pass events on, so function keys do nothing to the screen behind. Each
    // way out after this must lower it again.
    ++state.dialog_depth;
    ui_window_select_port(list.window);
    draw_arrow_button(list.arrow_rect(true), ArrowDirection::Up);
    draw_arrow_button(list.arrow_rect(false), ArrowDirection::Down);
    ed_edl_list_fill(list);
    // The fill may have taken the cursor to the first event: the record picture follows it.
    if (!ed_paged_list_is_up()) ed_show_record_frame();
    while (handle_list_event(list, ui_event_wait())) {
        if (!ed_paged_list_is_up()) ed_show_record_frame();
        // Showing the picture may leave drawing directed elsewhere, so the window is selected
        // again before the next event.
        ui_window_select_port(list.window);
    }
    --state.dialog_depth;
    if (list.scenes) list.scenes->close();
    ui_window_hide(list.window);
    ui_window_destroy(list.window);
    // A cursor that the list took out of the time line's window begins the window.
    TimelineWindow& window = ed_timeline_window();
    if (!window.holds(state.record_cursor)) window.start = state.record_cursor;
    ed_timeline_redraw();
    ed_show_record_frame();
}

// The areas are tried in turn, and the first that holds the point decides.
int ed_help_topic_at(UiPoint point) {
    const EditScreenLayout& layout = ed_layout();
    if (layout.timeline.panel().contains(point)) return kHelpTimeline;
    if (layout.stream_caption.contains(point)) return kHelpPlayEdl;
    for (const UiRect& counter : layout.sync_counters) {
        if (counter.contains(point)) return kHelpSyncCounters;
    }
    return kHelpIndex;
}

// The code is the key's number, 1 for F1. F2 and F3 pass true, so that they show the record side
// even in an empty EDL. Any clamping is left to move_cursor.
void ed_function_key(const InputEvent& event, int topic) {
    EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    switch (event.code) {
        case 1: {
            // Raised while help is shown, so that a function key pressed there does not come back
            // here through the hook.
            ++state.dialog_depth;
            ui_help_show(topic);
            --state.dialog_depth;
            return;
        }
        case 2: move_cursor(0, true); return;
        case 3: move_cursor(end, true); return;
        case 4: move_cursor(state.record_cursor - 1); return;
        case 5: move_cursor(state.record_cursor + 1); return;
        case 6: move_cursor(state.record_cursor - kLongStep); return;
        case 7: move_cursor(state.record_cursor + kLongStep); return;
        case 8: ed_timeline_zoom_restore(); return;
        case 9:
            if (event.with_alt()) {
                ed_message_box({300, 220}, "EMS pages free", format_text("%d", sys_ems_free_pages()));
            } else {
                ed_timeline_zoom_fit();
            }
            return;
        case 10:
            if (event.with_alt()) {
                const uint32_t fields = rtv_request().elapsed;
                // Two fields make a frame, and an odd one adds a half: 125 fields read 62.5.
                ed_message_box({300, 220}, "Frames Elapsed",
                               format_text("%u.%c", fields / 2, fields % 2 ? '5' : '0'));
            }
            return;
        default: return;
    }
}

HookResult ed_event_hook(ControlRecord* under_pointer) {
    // Tested first, so that a dialog gets its own keys, function keys among them.
    if (ed_state().dialog_depth > 0) return HookResult::Pass;
    const InputEvent event = ui_event_last();
    if (ed_paged_list_is_up() && event.is_char() && event.with_alt()) {
        if (const std::optional<UiPoint> control = ed_list_hotkey_point(event)) ed_list_pointer_to(*control);
        // Alt with a character counts as handled while the paged list is up, even if it belongs to
        // no control, so it does not go on as an ordinary command.
        return HookResult::Handled;
    }
    if (!event.is_function()) return HookResult::Pass;
    // A control carries its help topic in user_value; elsewhere the pointer's place gives the
    // topic.
    ed_function_key(event, under_pointer ? under_pointer->user_value : ed_help_topic_at(ui_pointer_pos()));
    ed_refresh_screen();
    // Input that piled up while the command ran is dropped, so that a key held down does not run
    // on after its release.
    ui_input_flush();
    return HookResult::Handled;
}

}  // namespace kestrel
