/*
 * Turns an event over the take list into a change of one row, found from the pointer and not from
 * the event. Setting a point, selecting and deleting are handled directly; the remaining events
 * open the cell editor. When the editor ends with a row move, its code is left in the logger's
 * state and the pointer is moved, so that the next pass edits the neighbouring row. Without an
 * open scene table, edits reach the rows and the screen only.
 */
#include "logger/screen/list_events.h"

#include <algorithm>

#include "logger/screen/cell_editor.h"
#include "logger/screen/list_moves.h"
#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/state.h"
#include "logger/takes/take_table.h"
#include "logger/wall/wall.h"
#include "ui/forms/field.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

// One column's value from row `from` into row `to` (both 1-based); a take number becomes the next one.
void log_copy_cell(TakeColumn column, int to, int from) {
    TakeListState& takes = log_take_list();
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
    if (log_scene_table()) log_write_row(takes, *log_scene_table(), to);
}

void start_editing(const InputEvent& event) {
    LoggerState& running = log_state();
    TakeListState& takes = log_take_list();
    const UiPoint at = ui_pointer_pos();
    int row = log_row_at(at.x, at.y, log_layout().list_height);
    if (row < 1 || row > takes.limit()) return;
    const TakeColumn column = log_column_at(at.x);
    (void)event;
    // An insertion armed by the previous edit's Ctrl-Enter is carried out here, before the row is
    // edited. Past the last take nothing needs to be pushed down, so the row is added as a new one
    // below.
    if (running.insert_pending && row <= takes.row_count) {
        running.insert_pending = false;
        log_select_row(takes, 0);
        // Set directly, without drawing, just to tell log_insert_take the place; it is cleared
        // again before the repaint.
        takes.selected = row;
        if (log_scene_table()) log_insert_take(takes, *log_scene_table());
        takes.selected = 0;
        log_wall_refresh_all(takes);
        log_paint_list(takes, log_scroll_bar(), false);
    }
    running.insert_pending = false;
    takes.editing = true;
    // The empty line under the last take starts a new one. With 3 takes, row 4 is derived from row
    // 3; in an empty list there is no take to derive from.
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
    // Enter and Esc come back as 1 and stop here; only row moves continue.
    if (result < FIELD_EXIT_CTRL_ENTER) return;
    running.continuation = result;
    running.insert_pending = result == FIELD_EXIT_CTRL_ENTER;
    const bool up = result == FIELD_EXIT_UP || result == FIELD_EXIT_CTRL_UP;
    // Ctrl-Enter also goes down, so the new take is inserted below the one just edited.
    const int next = up ? row - 1 : row + 1;
    const UiPoint cell{at.x, log_row_text_y(row) - 8};
    // At an edge of a list that cannot scroll there is no next row, so nothing is copied over this one.
    bool moved = true;
    if (next < 1 || next > takes.limit()) {
        // At the edge the list scrolls and the pointer keeps its place, which now shows the next
        // take. If limit() is 16, going down from row 16 gives 17, and the target is clamped back
        // to 16.
        moved = log_scroll_rows(up ? -1 : 1);
        ui_pointer_move(cell);
    } else {
        ui_pointer_move({cell.x, cell.y + (up ? -kRowHeight : kRowHeight)});
    }
    const int target = std::clamp(next, 1, takes.limit());
    // The copy takes the column in which the edit began, even if the editor ended in another. The
    // bounds make sure that the source row exists, and that the target is a take and not the empty
    // line.
    if (moved && result == FIELD_EXIT_CTRL_UP && target < takes.row_count)
        log_copy_cell(column, target, target + 1);
    if (moved && result == FIELD_EXIT_CTRL_DOWN && target > 1 && target <= takes.row_count)
        log_copy_cell(column, target, target - 1);
    if (ui_event_pending()) ui_event_wait();
}

}  // namespace

void log_list_event(const InputEvent& event) {
    TakeListState& takes = log_take_list();
    const UiPoint at = ui_pointer_pos();
    const int row = log_row_at(at.x, at.y, log_layout().list_height);
    // Esc ends the menu bar's loop, but it is no key to edit a cell with.
    if (event.is_release() || event.is(Key::Esc)) return;
    // The empty line after the last take counts as part of the list, since a press there starts a
    // new take.
    const bool on_list = row >= 1 && row <= takes.row_count + 1;
    // Del goes on even off the list, because it can act on the selected row.
    if (!on_list && !event.is(Key::Delete)) return;
    const TakeColumn column = log_column_at(at.x);
    if (event.is_press(kStateMiddleButton) && row <= takes.row_count &&
        (column == TakeColumn::InPoint || column == TakeColumn::OutPoint)) {
        // Deselecting first lets the row be painted plain; selecting it again restores the
        // highlight in the list and on the wall.
        log_select_row(takes, 0);
        TakeRow& take = takes.row(row);
        (column == TakeColumn::InPoint ? take.in_point : take.out_point) = take.image;
        log_paint_row(takes, row);
        if (log_scene_table()) log_write_row(takes, *log_scene_table(), row);
        log_select_row(takes, row);
        return;
    }
    if (event.is_press(kStateRightButton)) {
        if (row <= takes.row_count) log_select_row(takes, row);
        return;
    }
    if (event.is(Key::Delete)) {
        // A selected row has precedence; the row under the pointer is taken only when there is
        // none.
        if (takes.selected == 0 && row >= 1 && row <= takes.row_count) log_select_row(takes, row);
        if (!takes.has_selection() || !log_scene_table()) return;
        // Deselecting sets takes.selected to 0, so the number is kept first.
        const int s = takes.selected;
        log_select_row(takes, 0);
        log_flip_deleted(takes, *log_scene_table(), s);
        log_paint_row(takes, s);
        return;
    }
    start_editing(event);
}

}  // namespace kestrel
