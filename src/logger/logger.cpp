// The program: start-up, the main loop, the command dispatcher and the exit.
#include "logger/logger.h"

#include <vector>

#include "base/text.h"
#include "dialogs/program_start.h"
#include "logger/commands/configure.h"
#include "logger/commands/edit_menu.h"
#include "logger/commands/find.h"
#include "logger/commands/lazy_log.h"
#include "logger/commands/menu_bar.h"
#include "logger/hooks.h"
#include "logger/play/logger_play.h"
#include "logger/screen/list_events.h"
#include "logger/screen/list_moves.h"
#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/state.h"
#include "logger/takes/take_table.h"
#include "logger/wall/wall.h"
#include "media/system_block.h"
#include "ui/boxes/boxes.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/forms/named_controls.h"
#include "ui/input/input.h"
#include "ui/program/launcher.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

constexpr int kLastHelpTopic = 33;

// ---- Leaving ----

bool quit_confirmed() {
    const UiPoint at = log_below(MenuControl::Quit);
    return ui_yes_no_box(at.x - 120, at.y, "Exit Logging", "Are You Sure?") == BoxAnswer::Yes;
}

// The order matters: the settings are saved and the table is packed while still open, then closed,
// and only then does the next program take over. The busy box is never taken down, because control
// does not come back here.
[[noreturn]] void leave() {
    const UiPoint at = log_below(MenuControl::Quit);
    ui_busy_push(at.x - 120, at.y, "Getting Ready...");
    log_save_config();
    // Bound by reference, so the reset empties the logger's own table and not a copy. Without an
    // open scene log this step is skipped.
    if (std::optional<Table>& table = log_scene_table()) {
        table->pack();
        table->close();
        table.reset();
    }
    log_rtv_stop();
    sys_chain_program("ks2");
}

// ---- Start-up ----

// The command letter of each menu item, which is also its hot key.
constexpr std::pair<MenuControl, char> kMenuCommands[] = {{MenuControl::Edit, 'E'},
                                                          {MenuControl::Lazy, 'L'},
                                                          {MenuControl::Find, 'F'},
                                                          {MenuControl::Configure, 'C'},
                                                          {MenuControl::Quit, 'Q'}};

// Turns a menu item into its letter, so Lazy gives 'L'. menu_control_of goes the other way over
// the same list, which keeps hot keys and commands in step.
char command_letter(MenuControl control) {
    for (const auto& [item, letter] : kMenuCommands)
        if (item == control) return letter;
    return 0;
}

// Gives nothing for a letter that is not in the list, which is how log_command drops keys that are
// not commands. Letters are compared as capitals, so the caller must convert first.
std::optional<MenuControl> menu_control_of(char letter) {
    for (const auto& [item, item_letter] : kMenuCommands)
        if (item_letter == letter) return item;
    return std::nullopt;
}

void build_menus() {
    LoggerState& running = log_state();
    running.table = ui_controls_by_name<MenuControl>({
        {MenuControl::Edit, ui_button(" Edit ", command_letter(MenuControl::Edit)).help(kHelpEdit)},
        {MenuControl::Lazy, ui_button(" Lazy ", command_letter(MenuControl::Lazy)).help(kHelpLazy)},
        {MenuControl::Find, ui_button(" Find ", command_letter(MenuControl::Find)).help(kHelpFind)},
        {MenuControl::Configure,
         ui_button(" Configure ", command_letter(MenuControl::Configure)).help(kHelpConfigure)},
        {MenuControl::Quit, ui_button(" Quit", command_letter(MenuControl::Quit)).help(kHelpQuit)},
    });
    // The scroll bar's parts follow the menu items in one table: the items are 0 to 4 and the
    // first part is 5. One form loop can then serve both.
    running.table.resize(kScrollBarFirst + ScrollBarPartCount);
    // The bar shares the first five records with the table and does not own them. It is set after
    // the resize, which may move the records; a later resize would leave it pointing at the old
    // place.
    running.bar.controls = ControlList::shared({running.table.data(), kScrollBarFirst});
    running.edit_menu = log_edit_menu_build();
    running.find_menu = log_find_menu_build();
}

void build_scroll_bar() {
    const LoggerLayout& layout = log_layout();
    Controls bar = log_scroll_bar();
    ui_scrollbar_build(bar, Orientation::Down, 24, layout.list_height - 16);
    // The parts are built first and then moved together to their place on the screen.
    ui_controls_offset(bar, 610, 68);
    for (ControlRecord& part : bar) part = part.help(kHelpScrollBar);
    ui_scrollbar_draw(bar);
}

// Brings up the screen, the video engine, the layout, the menus, the settings and the scene log,
// then draws the list and the wall. The hooks come last because they use the layout, the list and
// the scroll bar.
void start(const Arguments& arguments) {
    program_start_screen(arguments, {.help = {"loghelp.hlp", kLastHelpTopic}});
    if (!log_rtv_start()) {
        ui_message_box("DVI Init Error", "Cannot Run Program");
        log_rtv_stop();
        sys_chain_program("ks2");
    }
    // The layout gives the number of rows, so it must be chosen before the list is sized and
    // filled.
    log_layout() = log_layout_for(system_block().single_screen != 0);
    log_take_list().rows.assign(static_cast<std::size_t>(log_layout().rows), {});
    // The menus must stand before the desktop is opened, which is handed the bar.
    build_menus();
    // The help key is named at the right end of the title.
    ui_open_desktop(format_text("Kestrel Pro   (%s)   F1-Help", program_job_name().c_str()),
                    &log_state().bar);
    program_check_ems();
    // Loaded before the timecode display is applied and the list is painted.
    log_load_config();
    log_open_scenes();  // a failure is told by the table kit's own report, and the list stays empty
    log_refill(0);
    log_apply_timecode_display();
    log_draw_list_frame(log_layout());
    build_scroll_bar();
    log_wall_refresh_all(log_take_list());
    log_paint_list(log_take_list(), log_scroll_bar(), true);
    log_set_reposition_handler(log_set_reposition_in);
    ui_form_set_event_hook(log_form_event_hook);
    ui_form_set_idle_hook(log_wall_idle_hook);
    // Keys that name no menu item go to the list, which edits the cell under the pointer with them.
    ui_form_set_loop_options(kLoopDefault | kLoopOtherKeyCancels);
}

}  // namespace

// Runs one command by its letter, in either case. The main loop calls it for a chosen menu item,
// and the wall's idle hook for a key pressed there, with `from_wall` set.
void log_command(int key, bool from_wall) {
    LoggerState& running = log_state();
    const char letter = to_upper(static_cast<char>(key));
    const std::optional<MenuControl> item = menu_control_of(letter);
    if (!item) return;
    ControlRecord& control = running.table[static_cast<std::size_t>(index_of(*item))];
    if (from_wall) {
        // No menu item was pressed, so its button is inverted here to show which command runs, and
        // the pointer is taken to it. The second inversion at the end restores it.
        ui_control_invert(control);
        ui_pointer_move(control.rect.centre());
    }
    // The command's boxes will take the pointer away from the list, so no row counts as being
    // under it.
    log_take_list().pointer_row = 0;
    switch (letter) {
        case 'C':
            log_select_row(log_take_list(), 0);
            log_configure();
            break;
        // Edit alone goes ahead with the selection untouched, because its items work on the
        // selected row. Configure, Find and Lazy clear it first.
        case 'E': log_edit_command(); break;
        case 'F': {
            log_select_row(log_take_list(), 0);
            const RecordNumber found = log_find();
            // 0 means that no search was chosen or there was nothing to search, and the list stays
            // as it is.
            if (found > 0) {
                log_refill(found);
                log_redraw_all();
            }
            break;
        }
        case 'L':
            log_select_row(log_take_list(), 0);
            log_lazy_log();
            break;
        case 'Q':
            // After a No the loop simply goes on, with the selection still in place.
            if (quit_confirmed()) leave();
            break;
        default: break;
    }
    if (from_wall) ui_control_invert(control);
}

// Starts the logger and then loops for good; the way out is leave(). Each round waits for one
// choice and passes it to a command, the scroll bar or the list.
int log_main(const Arguments& arguments) {
    start(arguments);
    LoggerState& running = log_state();
    while (true) {
        // While busy is set, the list's keys in the event hook and the wall's idle hook stand
        // aside. It is cleared here for the wait and set again as soon as something is chosen.
        running.busy = false;
        int result;
        if (running.continuation != 0) {
            // Cleared before the call, so that a continuation asked for while the event is handled
            // is not lost. The last event goes to the list without waiting for a new one.
            running.continuation = 0;
            running.busy = true;
            log_list_event(ui_event_last());
            continue;
        }
        // A close of the window leaves as Quit does, the question answered.
        if (ui_close_take()) leave();
        result = ui_form_select({running.table.data(), running.table.size()}, Highlight::Keep);
        running.busy = true;
        const int index = ui_selected_index(result);
        // Tested before the index, because the event hook's result for Del is a code of its own
        // and not the place of a control.
        if (result == kDelKey) {
            log_list_event(InputEvent::of(Key::Delete));
        } else if (index >= 0 && index < index_of(MenuControl::Count)) {
            log_command(command_letter(static_cast<MenuControl>(index)), false);
            // The form was run with Highlight::Keep, so the item is drawn afresh once its command
            // is done.
            ui_control_draw(running.table[static_cast<std::size_t>(index)]);
        } else if (index >= kScrollBarFirst && index < kScrollBarFirst + ScrollBarPartCount) {
            // The scroll bar counts its parts from 0, so table index 5 becomes part 0 and index 6
            // part 1.
            log_scroll_bar_hit(index - kScrollBarFirst);
        } else {
            // What is neither Del, a menu item nor a scroll bar part belongs to the list, such as
            // a key that names no control.
            log_list_event(ui_event_last());
        }
    }
}

}  // namespace kestrel
