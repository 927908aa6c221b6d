#include "logger/hooks.h"

#include "logger/commands/edit_menu.h"
#include "logger/logger.h"
#include "logger/screen/list_moves.h"
#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/state.h"
#include "logger/takes/take_table.h"
#include "logger/wall/wall.h"
#include "platform/graphics/input.h"
#include "ui/boxes/help.h"
#include "ui/forms/kinds.h"
#include "ui/input/input.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

// A press on a cell of the wall selects its take, and unless `select_only` plays it there.
void log_wall_click(int cell, bool select_only) {
    log_select_row(log_take_list(), cell);
    if (!select_only) log_wall_play_take(log_take_list(), cell);
}

}  // namespace

HookResult log_form_event_hook(ControlRecord* under) {
    LoggerState& running = log_state();
    const InputEvent event = ui_event_last();
    // Help comes in the menus and dialogs of a command too, where the list's keys stand aside.
    if (event.is_function(1) && !running.showing_help) {
        const ScopedValue showing(running.showing_help, true);
        // The scroll bar's track is no control of its own, but it is the scroll bar's all the same.
        if (!under && log_scroll_bar()[ScrollBarWhole].rect.contains(ui_pointer_pos()))
            under = &log_scroll_bar()[ScrollBarWhole];
        ui_help_show(under ? under->user_value : running.help_topic);
        return HookResult::Handled;
    }
    if (running.busy) return HookResult::Pass;
    TakeListState& takes = log_take_list();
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
        if (const std::optional<PageKey> key = log_page_key_of(event.code)) log_page_key(*key);
        return HookResult::Handled;
    }
    if (event.is(Key::Delete)) return ui_hook_stop_with(kDelKey);
    return HookResult::Pass;
}

void log_wall_idle_hook(UiPoint at) {
    LoggerState& running = log_state();
    if (running.busy) return;
    UiPoint landing;
    if (!log_wall_crossed(at, landing)) {
        log_take_list().pointer_row = log_row_at(at.x, at.y, log_layout().list_height);
        return;
    }
    if (ui_event_pending()) ui_event_wait();
    running.busy = true;
    // On the wall only the board's sprite shows where the pointer is.
    gfx_hide_pointer();
    WallVisit visit = log_wall_visit(log_take_list(), landing);
    // What the wall asks of the list is done and the visit goes on, until the pointer leaves or a command
    // other than Split is asked for.
    while (visit.goes_on()) {
        if (visit.select > 0) {
            log_wall_click(visit.select, !visit.play);
        } else if (visit.paging != 0) {
            if (const std::optional<PageKey> key = log_page_key_of(visit.paging)) log_page_key(*key);
        } else if (visit.scroll != 0) {
            log_scroll_rows(visit.scroll);
        } else if (log_scene_table()) {
            const int s = log_take_list().selected;
            log_split_take(log_take_list(), *log_scene_table());
            log_repaint_after_edit(0);
            log_scroll_rows(1);
            log_select_row(log_take_list(), s);
        }
        visit = log_wall_visit(log_take_list(), ui_pointer_pos());
    }
    // The command's menus and dialogs are worked with the VGA pointer.
    gfx_show_pointer();
    if (visit.command != 0) log_command(visit.command, true);
    running.busy = false;
}

void log_set_reposition_in(TimeCode frame) {
    TakeListState& takes = log_take_list();
    if (!takes.has_selection() || !log_scene_table()) return;
    const int s = takes.selected;
    log_select_row(takes, 0);
    takes.row(s).in_point = frame;
    log_write_row(takes, *log_scene_table(), s);
    log_paint_row(takes, s);
    log_select_row(takes, s);
}

}  // namespace kestrel
