#include "logger/logger.h"

#include <vector>

#include "base/text.h"
#include "dialogs/program_start.h"
#include "dialogs/reel_picker.h"
#include "job/messages.h"
#include "logger/play/logger_play.h"
#include "logger/screen/cell_editor.h"
#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/takes/take_table.h"
#include "logger/wall/wall.h"
#include "media/system_block.h"
#include "platform/graphics/input.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/help.h"
#include "ui/draw/paint.h"
#include "ui/forms/field.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/program/launcher.h"
#include "ui/program/startup.h"
#include "ui/scoped_value.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

enum MenuItem : int { kEdit, kLazy, kFind, kConfigure, kQuit };
enum EditItem : int {
    kInsert,
    kJoinUp,
    kJoinDown,
    kSplit,
    kEditGap1,
    kInToImage,
    kOutToImage,
    kEditGap2,
    kRemoveReel,
    kSaveClean
};
enum HelpTopic : int {
    kHelpLogger = 1,
    kHelpEdit,
    kHelpLazy,
    kHelpFind,
    kHelpConfigure,
    kHelpQuit,
    kHelpScrollBar
};
constexpr int kHelpInsert = 11, kHelpJoin = 12, kHelpSplit = 13, kHelpPoints = 14, kHelpClean = 15,
              kHelpRemove = 16;
constexpr int kLastHelpTopic = 33;

// The main loop's result for a Del key that the event hook passes to the list.
constexpr int kDelKey = 900;
constexpr TimeCode kDefaultTakeLength = 450;

struct Logger {
    std::vector<ControlRecord> table;  // the menu bar's items, then the scroll bar
    FormRecord bar;
    FormRecord edit_menu;
    FormRecord find_menu;
    bool busy = false;
    bool showing_help = false;
    int help_topic = kHelpLogger;  // of the place that the pointer is on when it is on no control
    int continuation = 0;          // a cell editor's code from 1000: the list goes on without a new event
    bool insert_pending = false;
    // The texts that the dialogs keep between uses.
    std::string lazy_file = "000";
    std::string slate = "1     ";
    std::string find_tape = "000";
    std::string find_scene = "000";
    std::string find_text = std::string(29, ' ');
};

Logger& logger() {
    static Logger running;
    return running;
}

TakeListState& list() {
    return log_take_list();
}

Controls scroll_bar() {
    return {logger().table.data() + kScrollBarFirst, ScrollBarPartCount};
}

std::optional<Table>& scenes() {
    return log_scene_table();
}

// ---- The list as a whole ----

void refill(RecordNumber first) {
    if (list().selected > 0) log_wall_frame(list().selected);
    log_forget_selection(list());
    if (scenes()) log_fill_rows(list(), *scenes(), first);
}

void redraw_all() {
    log_forget_selection(list());
    log_wall_refresh_all(list());
    log_paint_list(list(), scroll_bar(), true);
}

void log_page_key(PageKey key) {
    if (!scenes()) return;
    refill(log_page_target(list(), *scenes(), key));
    redraw_all();
}

// True when the list moved.
bool log_scroll_rows(int32_t n) {
    if (!scenes() || list().row_count == 0) return false;
    const RecordNumber first = list().rows.front().record;
    const ScrollTarget target = log_scroll_target(list(), *scenes(), n);
    if (target.record == first || target.record <= 0) return false;
    const int32_t moved = list().first_position;
    refill(target.record);
    if (target.ran_off) {
        redraw_all();
        return true;
    }
    log_wall_scroll(list(), list().first_position - moved);
    log_paint_list(list(), scroll_bar(), true);
    return true;
}

std::optional<PageKey> page_key_of(int code) {
    switch (static_cast<Key>(code)) {
        case Key::Home: return PageKey::Home;
        case Key::PageUp: return PageKey::PageUp;
        case Key::End: return PageKey::End;
        case Key::PageDown: return PageKey::PageDown;
        default: return std::nullopt;
    }
}

void log_scroll_bar_hit(int part) {
    const bool twice = ui_event_last().is_double_click();
    switch (part) {
        case ScrollBarThumb:
            if (scenes()) {
                const int percent = ui_slider_drag(scroll_bar()[ScrollBarThumb]);
                refill(log_thumb_target(list(), *scenes(), percent));
                log_wall_refresh_all(list());
                log_paint_list(list(), scroll_bar(), false);
            }
            break;
        case ScrollBarToStart: log_page_key(twice ? PageKey::Home : PageKey::PageUp); break;
        case ScrollBarToEnd: log_page_key(twice ? PageKey::End : PageKey::PageDown); break;
        case ScrollBarStepBack: log_scroll_rows(twice ? -log_layout().wall_columns : -1); break;
        case ScrollBarStepForward: log_scroll_rows(twice ? log_layout().wall_columns : 1); break;
        default: break;
    }
}

// ---- Boxes below the menu items ----

UiPoint below(int item) {
    const UiRect& rect = logger().table[static_cast<std::size_t>(item)].rect;
    return {rect.left, rect.bottom + 4};
}

// The toolkit's box, which is also this program's report of table faults.
void log_message_box(int x, int y, std::string_view title, std::string_view text) {
    ui_message_box(x, y, title, text);
}

// Refusals stand below the Edit pop-up.
void log_message_box_below_edit(std::string_view title, std::string_view text) {
    const UiPoint at = below(kEdit);
    log_message_box(at.x, at.y + 40, title, text);
}

// ---- The Edit menu ----

bool has_selection(std::string_view title) {
    if (list().has_selection()) return true;
    log_message_box_below_edit(title, "Please select a take first");
    return false;
}

void repaint_after_edit(int keep_selected) {
    log_wall_refresh_all(list());
    list().selected = 0;
    log_paint_list(list(), scroll_bar(), false);
    log_select_row(list(), keep_selected);
}

void edit_command() {
    Logger& running = logger();
    const UiPoint at = below(kEdit);
    int item;
    {
        const ScopedValue topic(running.help_topic, static_cast<int>(kHelpEdit));
        const ShownForm shown(running.edit_menu, at.x, at.y);
        item = ui_form_select_dialog(running.edit_menu);
    }
    TakeListState& takes = list();
    // Without a scene log there are no takes, so every edit but Save & Clean is refused before it is used.
    static Table no_table;
    Table& table = scenes() ? *scenes() : no_table;
    const int s = takes.selected;
    switch (item) {
        case kInsert:
            if (!has_selection("Cannot Insert New Record")) return;
            log_select_row(takes, 0);
            takes.selected = s;
            log_insert_take(takes, table);
            repaint_after_edit(s);
            break;
        case kJoinUp:
        case kJoinDown: {
            if (!has_selection("Cannot Join Records")) return;
            const bool up = item == kJoinUp;
            if (up && s == 1)
                return log_message_box_below_edit("Cannot Join First Record Up",
                                                  "Please scroll to join this record");
            if (!up && s >= takes.row_count)
                return log_message_box_below_edit("Cannot Join Last Record Down",
                                                  "Please scroll to join this record");
            up ? log_join_up(takes, table) : log_join_down(takes, table);
            repaint_after_edit(s);
            break;
        }
        case kSplit:
            if (!has_selection("Cannot Split Record")) return;
            log_split_take(takes, table);
            repaint_after_edit(s);
            break;
        case kInToImage:
        case kOutToImage:
            if (!has_selection("Cannot Adjust Point")) return;
            log_point_to_image(takes, table, item == kOutToImage);
            repaint_after_edit(s);
            break;
        case kRemoveReel: {
            if (!has_selection("Cannot remove takes")) return;
            const int reel = takes.row(s).reel;
            log_select_row(takes, 0);
            if (ui_yes_no_box(at.x, at.y, format_text("Remove all takes with roll = %d", reel),
                              "Are You Sure?") != BoxAnswer::Yes)
                return;
            {
                const BusyBox busy("Removing takes");
                log_remove_reel(takes, table, reel);
            }
            redraw_all();
            break;
        }
        case kSaveClean: {
            log_select_row(takes, 0);
            takes.pointer_row = 0;
            {
                const BusyBox busy("Cleaning and Saving");
                log_save_and_clean(takes);
            }
            redraw_all();
            break;
        }
        default: break;
    }
}

// ---- Configure ----

FormRecord log_configure_build() {
    const LoggerSettings& settings = log_settings();
    FormRecord form{
        .text = "Configure Options",
        .controls = {ui_check_item(" Timecode Display ", 'T', settings.timecode_display).help(kHelpConfigure),
                     ui_check_item(" Limit Motion ", 'L', settings.limit_motion).help(kHelpConfigure)}};
    ui_form_build_toggles(form);
    return form;
}

void log_configure() {
    LoggerSettings& settings = log_settings();
    FormRecord form = log_configure_build();
    {
        const ShownForm shown(form, below(kConfigure).x, below(kConfigure).y);
        while (ui_form_run_dialog(form) != kNoControl) {
        }
    }
    settings.timecode_display = form.controls[0].is_on();
    settings.limit_motion = form.controls[1].is_on();
    log_apply_timecode_display();
    if (settings.limit_motion) {
        for (int row = 1; row <= list().row_count; ++row) {
            TakeRow& take = list().row(row);
            take.image = std::clamp(take.image, take.in_point, std::max(take.in_point, take.out_point));
        }
    }
    log_select_row(list(), 0);
    log_wall_refresh_all(list());
}

// ---- Dialogs of labelled fields ----

// Runs a dialog whose last control is "Enter"; `edit` edits field i. True when Enter was chosen.
bool run_fields(FormRecord& form, const std::function<void(int)>& edit) {
    const int enter = form.controls.count() - 1;
    log_list_colours(kStyleTextField);
    const ShownForm shown(form);
    bool chosen = false;
    while (true) {
        const int hit = ui_form_select_dialog(form);
        // Only Esc and a press outside end the dialog: a key that names no control is not for the list
        // behind it, where it would edit a take.
        if (hit == kNoControl && ui_event_last().is_keyboard() && !ui_event_last().is(Key::Esc)) continue;
        if (hit == kNoControl) break;
        if (hit == enter) {
            chosen = true;
            break;
        }
        edit(hit);
        ui_form_draw(form);
    }
    log_list_colours(kStyleMenu);
    return chosen;
}

void edit_text(FormRecord& form, int field, int length, int style = kStyleTextField) {
    ControlRecord& control = form.controls[field];
    std::string text = control.text();
    if (ui_field_edit(control.rect.left + 4, control.rect.bottom - 4, text, length, style) !=
        FIELD_EXIT_CANCEL)
        control.text() = text;
}

void edit_time(FormRecord& form, int field, TimeCode& value) {
    ControlRecord& control = form.controls[field];
    if (log_edit_timecode(value, control.rect, kStyleTextField) != FIELD_EXIT_CANCEL)
        control.text() = log_digit_timecode(value, system_block().rates);
}

void pick_file(FormRecord& form, int field) {
    if (const std::optional<int> reel = ui_pick_avs_file())
        form.controls[field].text() = format_text("%03d", *reel);
}

void log_lazy_log() {
    Logger& running = logger();
    TimeCode per_take = kDefaultTakeLength;
    FormRecord form{
        .text = "Lazy Log",
        .controls = {
            ui_text_field("File to log", running.lazy_file, 3).key('F'),
            ui_text_field("Time per take", log_digit_timecode(per_take, system_block().rates), 11).key('T'),
            ui_text_field("Slate", running.slate, 6).key('S'), ui_button("Enter", 'E')}};
    for (ControlRecord& control : form.controls) control = control.help(kHelpLazy);
    ui_form_build_entry(form);
    pick_file(form, 0);
    const bool chosen = run_fields(form, [&](int field) {
        if (field == 0) pick_file(form, 0);
        if (field == 1) edit_time(form, 1, per_take);
        if (field == 2) edit_text(form, 2, 6);
    });
    running.lazy_file = form.controls[0].text();
    running.slate = form.controls[2].text();
    if (!chosen || !scenes()) return;
    const int reel = leading_int(running.lazy_file);
    const TimeCode length = log_file_length(reel);
    if (length <= 0) {
        // Takes would end before they start.
        log_message_box(kCentred, kCentred, "Cannot Log File", "The file holds no frames");
        return;
    }
    RecordNumber first;
    {
        const BusyBox busy("Logging Scene");
        first = log_lazy_takes(list(), *scenes(), reel, length, per_take, running.slate);
    }
    if (first > 0) refill(first);
    redraw_all();
}

// The "Find" dialog: true on Enter, with the tape and the time.
bool log_find_tape_dialog(int& tape, TimeCode& frames) {
    Logger& running = logger();
    frames = 0;
    FormRecord form{
        .text = "Find",
        .controls = {ui_text_field("Tape", running.find_tape, 3).key('T'),
                     ui_text_field("Timecode", "00:00:00:00", 11).key('i'), ui_button("Enter", 'E')}};
    ui_form_build_entry(form);
    const bool chosen = run_fields(form, [&](int field) {
        if (field == 0) edit_text(form, 0, 3);
        if (field == 1) edit_time(form, 1, frames);
    });
    running.find_tape = form.controls[0].text();
    tape = leading_int(running.find_tape);
    return chosen;
}

bool log_find_scene_dialog(int& scene) {
    Logger& running = logger();
    FormRecord form{
        .text = "Find Scene",
        .controls = {ui_text_field("Scene", running.find_scene, 3).key('S'), ui_button("Enter", 'E')}};
    ui_form_build_entry(form);
    const bool chosen = run_fields(form, [&](int) { edit_text(form, 0, 3); });
    running.find_scene = form.controls[0].text();
    scene = leading_int(running.find_scene);
    return chosen;
}

// The words are searched for without the blanks that pad the field.
bool log_find_text_dialog(std::string& text) {
    Logger& running = logger();
    FormRecord form{
        .text = "Search Description",
        .controls = {ui_text_field("Search for", running.find_text, 30).key('S'), ui_button("Enter", 'E')}};
    ui_form_build_entry(form);
    const bool chosen = run_fields(form, [&](int) { edit_text(form, 0, 30); });
    running.find_text = form.controls[0].text();
    text = std::string(trim_right(running.find_text));
    return chosen && !text.empty();
}

// The record to show first: the take found, else the first one shown; 0 when the list is empty.
RecordNumber log_find() {
    Logger& running = logger();
    const UiPoint at = below(kFind);
    int item;
    {
        const ScopedValue topic(running.help_topic, static_cast<int>(kHelpFind));
        const ShownForm shown(running.find_menu, at.x, at.y);
        item = ui_form_select_dialog(running.find_menu);
    }
    if (item == kNoControl || list().row_count == 0 || !scenes()) return 0;
    const RecordNumber first = list().rows.front().record;
    RecordNumber found = 0;
    int number = 0;
    TimeCode frames = 0;
    std::string text;
    if (item == 0 && log_find_tape_dialog(number, frames)) found = log_find_take(*scenes(), number, frames);
    if (item == 1 && log_find_scene_dialog(number)) found = log_find_scene(*scenes(), first, number);
    if (item == 2 && log_find_text_dialog(text)) found = log_find_description(*scenes(), first, text);
    return found > 0 ? found : first;
}

// ---- Leaving ----

bool quit_confirmed() {
    const UiPoint at = below(kQuit);
    return ui_yes_no_box(at.x - 120, at.y, "Exit Logging", "Are You Sure?") == BoxAnswer::Yes;
}

[[noreturn]] void leave() {
    const UiPoint at = below(kQuit);
    ui_busy_push(at.x - 120, at.y, "Getting Ready...");
    log_save_config();
    if (std::optional<Table>& table = scenes()) {
        table->pack();
        table->close();
        table.reset();
    }
    log_rtv_stop();
    sys_chain_program("ks2");
}

// ---- The list's own events ----

// One column's value from row `from` into row `to` (both 1-based); a take number becomes the next one.
void log_copy_cell(TakeColumn column, int to, int from) {
    TakeListState& takes = list();
    TakeRow& target = takes.row(to);
    const TakeRow& source = takes.row(from);
    switch (column) {
        case TakeColumn::File: target.reel = source.reel; break;
        case TakeColumn::InPoint: target.in_point = source.in_point; break;
        case TakeColumn::OutPoint: target.out_point = source.out_point; break;
        case TakeColumn::Scene: target.scene_label = source.scene_label; break;
        case TakeColumn::Take: target.take = log_next_take_number(source.take); break;
        default: target.description = source.description; break;
    }
    log_paint_row(takes, to);
    if (scenes()) log_write_row(takes, *scenes(), to);
}

void start_editing(const InputEvent& event) {
    Logger& running = logger();
    TakeListState& takes = list();
    const UiPoint at = ui_pointer_pos();
    int row = log_row_at(at.x, at.y, log_layout().list_height);
    if (row < 1 || row > takes.limit()) return;
    const TakeColumn column = log_column_at(at.x);
    (void)event;
    if (running.insert_pending && row <= takes.row_count) {
        running.insert_pending = false;
        log_select_row(takes, 0);
        takes.selected = row;
        if (scenes()) log_insert_take(takes, *scenes());
        takes.selected = 0;
        log_wall_refresh_all(takes);
        log_paint_list(takes, scroll_bar(), false);
    }
    running.insert_pending = false;
    takes.editing = true;
    if (row == takes.row_count + 1) {
        if (row == 1) {
            takes.row(1) = {.record = kNewTake};
        } else {
            takes.row(row) = log_take_after(takes.row(row - 1));
        }
        log_select_row(takes, 0);
        takes.row_count = row;
        log_paint_row(takes, row);
        log_wall_refresh(takes, row, row);
    }
    log_select_row(takes, row);
    const int result = log_edit_cell(takes, row, column);
    // The refresh clears the selection, so that the row is painted plain and then selected anew.
    log_wall_refresh(takes, row, row);
    log_paint_row(takes, row);
    log_select_row(takes, row);
    if (result < FIELD_EXIT_CTRL_ENTER) return;
    running.continuation = result;
    running.insert_pending = result == FIELD_EXIT_CTRL_ENTER;
    const bool up = result == FIELD_EXIT_UP || result == FIELD_EXIT_CTRL_UP;
    const int next = up ? row - 1 : row + 1;
    const UiPoint cell{at.x, log_row_text_y(row) - 8};
    // At an edge of a list that cannot scroll there is no next row, so nothing is copied over this one.
    bool moved = true;
    if (next < 1 || next > takes.limit()) {
        moved = log_scroll_rows(up ? -1 : 1);
        ui_pointer_move(cell);
    } else {
        ui_pointer_move({cell.x, cell.y + (up ? -kRowHeight : kRowHeight)});
    }
    const int target = std::clamp(next, 1, takes.limit());
    if (moved && result == FIELD_EXIT_CTRL_UP && target < takes.row_count)
        log_copy_cell(column, target, target + 1);
    if (moved && result == FIELD_EXIT_CTRL_DOWN && target > 1 && target <= takes.row_count)
        log_copy_cell(column, target, target - 1);
    if (ui_event_pending()) ui_event_wait();
}

void list_event(const InputEvent& event) {
    TakeListState& takes = list();
    const UiPoint at = ui_pointer_pos();
    const int row = log_row_at(at.x, at.y, log_layout().list_height);
    // Esc ends the menu bar's loop, but it is no key to edit a cell with.
    if (event.is_release() || event.is(Key::Esc)) return;
    const bool on_list = row >= 1 && row <= takes.row_count + 1;
    if (!on_list && !event.is(Key::Delete)) return;
    const TakeColumn column = log_column_at(at.x);
    if (event.is_press(kStateMiddleButton) && row <= takes.row_count &&
        (column == TakeColumn::InPoint || column == TakeColumn::OutPoint)) {
        log_select_row(takes, 0);
        TakeRow& take = takes.row(row);
        (column == TakeColumn::InPoint ? take.in_point : take.out_point) = take.image;
        log_paint_row(takes, row);
        if (scenes()) log_write_row(takes, *scenes(), row);
        log_select_row(takes, row);
        return;
    }
    if (event.is_press(kStateRightButton)) {
        if (row <= takes.row_count) log_select_row(takes, row);
        return;
    }
    if (event.is(Key::Delete)) {
        if (takes.selected == 0 && row >= 1 && row <= takes.row_count) log_select_row(takes, row);
        if (!takes.has_selection() || !scenes()) return;
        const int s = takes.selected;
        log_select_row(takes, 0);
        log_flip_deleted(takes, *scenes(), s);
        log_paint_row(takes, s);
        return;
    }
    start_editing(event);
}

// ---- Hooks ----

// A press on a cell of the wall selects its take, and unless `select_only` plays it there.
void log_wall_click(int cell, bool select_only) {
    log_select_row(list(), cell);
    if (!select_only) log_wall_play_take(list(), cell);
}

HookResult log_form_event_hook(ControlRecord* under) {
    Logger& running = logger();
    const InputEvent event = ui_event_last();
    // Help comes in the menus and dialogs of a command too, where the list's keys stand aside.
    if (event.is_function(1) && !running.showing_help) {
        const ScopedValue showing(running.showing_help, true);
        // The scroll bar's track is no control of its own, but it is the scroll bar's all the same.
        if (!under && scroll_bar()[ScrollBarWhole].rect.contains(ui_pointer_pos()))
            under = &scroll_bar()[ScrollBarWhole];
        ui_help_show(under ? under->user_value : running.help_topic);
        return HookResult::Handled;
    }
    if (running.busy) return HookResult::Pass;
    TakeListState& takes = list();
    const UiPoint at = ui_pointer_pos();
    const int height = log_layout().list_height;
    if (event.is(Key::Up)) {
        const int row = log_row_at(at.x, at.y, height);
        if (row <= 1) {
            if (at.y >= height + 40) {
                ui_pointer_move({at.x, log_row_text_y(takes.limit()) - 8});
            } else if (row == 1) {
                log_scroll_rows(-1);
            } else {
                ui_pointer_move({at.x, at.y - kRowHeight});
            }
        } else {
            ui_pointer_move({at.x, at.y - kRowHeight});
        }
        return HookResult::Handled;
    }
    if (event.is(Key::Down)) {
        const int row = log_row_at(at.x, at.y, height);
        const bool above_the_last_row = row >= 1 && row < takes.limit();
        if (!above_the_last_row && (row == takes.limit() || at.y >= height + 40)) {
            log_scroll_rows(1);
        } else {
            ui_pointer_move({at.x, at.y + kRowHeight});
        }
        return HookResult::Handled;
    }
    if (event.is_paging()) {
        if (const std::optional<PageKey> key = page_key_of(event.code)) log_page_key(*key);
        return HookResult::Handled;
    }
    if (event.is(Key::Delete)) return ui_hook_stop_with(kDelKey);
    return HookResult::Pass;
}

void log_wall_idle_hook(UiPoint at) {
    Logger& running = logger();
    if (running.busy) return;
    UiPoint landing;
    if (!log_wall_crossed(at, landing)) {
        list().pointer_row = log_row_at(at.x, at.y, log_layout().list_height);
        return;
    }
    if (ui_event_pending()) ui_event_wait();
    running.busy = true;
    // On the wall only the board's sprite shows where the pointer is.
    gfx_hide_pointer();
    WallVisit visit = log_wall_visit(list(), landing);
    // What the wall asks of the list is done and the visit goes on, until the pointer leaves or a command
    // other than Split is asked for.
    while (visit.goes_on()) {
        if (visit.select > 0) {
            log_wall_click(visit.select, !visit.play);
        } else if (visit.paging != 0) {
            if (const std::optional<PageKey> key = page_key_of(visit.paging)) log_page_key(*key);
        } else if (visit.scroll != 0) {
            log_scroll_rows(visit.scroll);
        } else if (scenes()) {
            const int s = list().selected;
            log_split_take(list(), *scenes());
            repaint_after_edit(0);
            log_scroll_rows(1);
            log_select_row(list(), s);
        }
        visit = log_wall_visit(list(), ui_pointer_pos());
    }
    // The command's menus and dialogs are worked with the VGA pointer.
    gfx_show_pointer();
    if (visit.command != 0) log_command(visit.command, true);
    running.busy = false;
}

// R during play: the selected take starts at that frame.
void log_set_reposition_in(TimeCode frame) {
    TakeListState& takes = list();
    if (!takes.has_selection() || !scenes()) return;
    const int s = takes.selected;
    log_select_row(takes, 0);
    takes.row(s).in_point = frame;
    log_write_row(takes, *scenes(), s);
    log_paint_row(takes, s);
    log_select_row(takes, s);
}

// ---- Start-up ----

FormRecord popup(std::vector<ControlRecord> items) {
    FormRecord form{.controls = std::move(items)};
    ui_form_build_bar(form, Orientation::Down);
    return form;
}

ControlRecord separator() {
    return ui_button(" ").without(kControlEnabled);
}

void build_menus() {
    Logger& running = logger();
    running.table = {ui_button(" Edit ", 'E').help(kHelpEdit), ui_button(" Lazy ", 'L').help(kHelpLazy),
                     ui_button(" Find ", 'F').help(kHelpFind),
                     ui_button(" Configure ", 'C').help(kHelpConfigure),
                     ui_button(" Quit", 'Q').help(kHelpQuit)};
    running.table.resize(kMenuItems + ScrollBarPartCount);
    running.bar.controls = ControlList::shared({running.table.data(), kMenuItems});
    running.edit_menu = popup({ui_button("Insert New Record", 'N').help(kHelpInsert),
                               ui_button("Join Records Up", 'U').help(kHelpJoin),
                               ui_button("Join Records Down", 'D').help(kHelpJoin),
                               ui_button("Split Record at Image Timecode", 'S').help(kHelpSplit), separator(),
                               ui_button("In-point to Image Timecode", 'I').help(kHelpPoints),
                               ui_button("Out-point to Image Timecode", 'O').help(kHelpPoints), separator(),
                               ui_button("Remove takes with same tape", 'R').help(kHelpRemove),
                               ui_button("Save & Clean", 'C').help(kHelpClean)});
    running.find_menu =
        popup({ui_button("Tape & Timecode", 'T').help(kHelpFind), ui_button("Scene", 'S').help(kHelpFind),
               ui_button("Description", 'D').help(kHelpFind)});
}

void build_scroll_bar() {
    const LoggerLayout& layout = log_layout();
    Controls bar = scroll_bar();
    ui_scrollbar_build(bar, Orientation::Down, 24, layout.list_height - 16);
    ui_controls_offset(bar, 610, 68);
    for (ControlRecord& part : bar) part = part.help(kHelpScrollBar);
    ui_scrollbar_draw(bar);
}

void start(const Arguments& arguments) {
    program_start_screen(arguments, {.help = {"loghelp.hlp", kLastHelpTopic}});
    if (!log_rtv_start()) {
        ui_message_box("DVI Init Error", "Cannot Run Program");
        log_rtv_stop();
        sys_chain_program("ks2");
    }
    log_layout() = log_layout_for(system_block().single_screen != 0);
    list().rows.assign(static_cast<std::size_t>(log_layout().rows), {});
    build_menus();
    // The help key is named at the right end of the title.
    ui_open_desktop(format_text("Kestrel Pro   (%s)   F1-Help", program_job_name().c_str()), &logger().bar);
    program_check_ems();
    log_load_config();
    log_open_scenes();  // a failure is told by the table kit's own report, and the list stays empty
    refill(0);
    log_apply_timecode_display();
    log_draw_list_frame(log_layout());
    build_scroll_bar();
    log_wall_refresh_all(list());
    log_paint_list(list(), scroll_bar(), true);
    log_set_reposition_handler(log_set_reposition_in);
    ui_form_set_event_hook(log_form_event_hook);
    ui_form_set_idle_hook(log_wall_idle_hook);
    // Keys that name no menu item go to the list, which edits the cell under the pointer with them.
    ui_form_set_loop_options(kLoopDefault | kLoopOtherKeyCancels);
}

}  // namespace

void log_command(int key, bool from_wall) {
    Logger& running = logger();
    const char letter = to_upper(static_cast<char>(key));
    const auto item = [&]() -> int {
        switch (letter) {
            case 'E': return kEdit;
            case 'L': return kLazy;
            case 'F': return kFind;
            case 'C': return kConfigure;
            case 'Q': return kQuit;
            default: return -1;
        }
    }();
    if (item < 0) return;
    ControlRecord& control = running.table[static_cast<std::size_t>(item)];
    if (from_wall) {
        ui_control_invert(control);
        ui_pointer_move(control.rect.centre());
    }
    list().pointer_row = 0;
    switch (letter) {
        case 'C':
            log_select_row(list(), 0);
            log_configure();
            break;
        case 'E': edit_command(); break;
        case 'F': {
            log_select_row(list(), 0);
            const RecordNumber found = log_find();
            if (found > 0) {
                refill(found);
                redraw_all();
            }
            break;
        }
        case 'L':
            log_select_row(list(), 0);
            log_lazy_log();
            break;
        case 'Q':
            if (quit_confirmed()) leave();
            break;
        default: break;
    }
    if (from_wall) ui_control_invert(control);
}

int log_main(const Arguments& arguments) {
    start(arguments);
    Logger& running = logger();
    while (true) {
        running.busy = false;
        int result;
        if (running.continuation != 0) {
            running.continuation = 0;
            running.busy = true;
            list_event(ui_event_last());
            continue;
        }
        // A close of the window leaves as Quit does, the question answered.
        if (ui_close_take()) leave();
        result = ui_form_select({running.table.data(), running.table.size()}, Highlight::Keep);
        running.busy = true;
        const int index = ui_selected_index(result);
        if (result == kDelKey) {
            list_event(InputEvent::of(Key::Delete));
        } else if (index >= kEdit && index <= kQuit) {
            log_command("ELFCQ"[index], false);
            ui_control_draw(running.table[static_cast<std::size_t>(index)]);
        } else if (index >= kScrollBarFirst && index < kScrollBarFirst + ScrollBarPartCount) {
            log_scroll_bar_hit(index - kScrollBarFirst);
        } else {
            list_event(ui_event_last());
        }
    }
}

}  // namespace kestrel
