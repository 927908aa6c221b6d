/*
 * Runs the Edit pop-up and carries out the edit chosen in it on the take list and the scene table.
 * Opening the pop-up gives an item, a row must be selected for all but Save & Clean, and a
 * function of the take code then does the work. Edits to single rows end in
 * log_repaint_after_edit, which selects the row again. Removing a reel and cleaning end in
 * log_redraw_all with no row selected. The selected row lives in the shared list state, where 0
 * means none, so it is copied before an edit can change it.
 */
#include "logger/commands/edit_menu.h"

#include "base/text.h"
#include "logger/commands/menu_bar.h"
#include "logger/screen/list_moves.h"
#include "logger/screen/list_view.h"
#include "logger/state.h"
#include "logger/takes/take_table.h"
#include "logger/wall/wall.h"
#include "ui/boxes/boxes.h"
#include "ui/forms/loop.h"
#include "ui/forms/named_controls.h"

namespace kestrel {
namespace {

// In the order of the pop-up.
enum class EditControl {
    Insert,
    JoinUp,
    JoinDown,
    Split,
    // The blanks have names because they take up places in the table too: FirstGap is 4, so
    // InToImage is 5.
    FirstGap,
    InToImage,
    OutToImage,
    SecondGap,
    RemoveReel,
    SaveClean,
    Count
};

// A test that also speaks: without a selection it shows the refusal itself under the given title,
// so the caller has only to return.
bool has_selection(std::string_view title) {
    if (log_take_list().has_selection()) return true;
    log_message_box_below_edit(title, "Please select a take first");
    return false;
}

}  // namespace

FormRecord log_edit_menu_build() {
    return log_popup(ui_controls_by_name<EditControl>({
        {EditControl::Insert, ui_button("Insert New Record", 'N').help(kHelpInsert)},
        {EditControl::JoinUp, ui_button("Join Records Up", 'U').help(kHelpJoin)},
        {EditControl::JoinDown, ui_button("Join Records Down", 'D').help(kHelpJoin)},
        {EditControl::Split, ui_button("Split Record at Image Timecode", 'S').help(kHelpSplit)},
        {EditControl::FirstGap, log_popup_separator()},
        {EditControl::InToImage, ui_button("In-point to Image Timecode", 'I').help(kHelpPoints)},
        {EditControl::OutToImage, ui_button("Out-point to Image Timecode", 'O').help(kHelpPoints)},
        {EditControl::SecondGap, log_popup_separator()},
        {EditControl::RemoveReel, ui_button("Remove takes with same tape", 'R').help(kHelpRemove)},
        {EditControl::SaveClean, ui_button("Save & Clean", 'C').help(kHelpClean)},
    }));
}

void log_repaint_after_edit(int keep_selected) {
    log_wall_refresh_all(log_take_list());
    // The number is cleared directly so that the list is painted with no row selected.
    // log_select_row then starts from none and selects the kept row on the fresh picture.
    log_take_list().selected = 0;
    log_paint_list(log_take_list(), log_scroll_bar(), false);
    log_select_row(log_take_list(), keep_selected);
}

void log_edit_command() {
    LoggerState& running = log_state();
    const UiPoint at = log_below(MenuControl::Edit);
    // A dismissed pop-up gives kNoControl, which names no edit and falls through to the default
    // case.
    const auto item =
        static_cast<EditControl>(log_run_popup(running.edit_menu, MenuControl::Edit, kHelpEdit));
    TakeListState& takes = log_take_list();
    // Without a scene log there are no takes, so every edit but Save & Clean is refused before it is used.
    Table no_table;
    Table& table = log_scene_table() ? *log_scene_table() : no_table;
    // Rows count from 1 at the top of the shown list. The copy is needed because
    // log_select_row(takes, 0) and the repaint both clear the selection.
    const int s = takes.selected;
    switch (item) {
        case EditControl::Insert:
            if (!has_selection("Cannot Insert New Record")) return;
            // The selection is taken off the row first; then the bare number is put back, because
            // log_insert_take is given only the list and the table and no row.
            log_select_row(takes, 0);
            takes.selected = s;
            log_insert_take(takes, table);
            log_repaint_after_edit(s);
            break;
        case EditControl::JoinUp:
        case EditControl::JoinDown: {
            if (!has_selection("Cannot Join Records")) return;
            const bool up = item == EditControl::JoinUp;
            // A join needs its neighbour among the shown rows, and row 1 has none above it, so the
            // user is asked to scroll.
            if (up && s == 1)
                return log_message_box_below_edit("Cannot Join First Record Up",
                                                  "Please scroll to join this record");
            // With 12 rows shown, row 12 is refused here, while row 11 can still be joined with
            // the row below it.
            if (!up && s >= takes.row_count)
                return log_message_box_below_edit("Cannot Join Last Record Down",
                                                  "Please scroll to join this record");
            up ? log_join_up(takes, table) : log_join_down(takes, table);
            log_repaint_after_edit(s);
            break;
        }
        case EditControl::Split:
            if (!has_selection("Cannot Split Record")) return;
            log_split_take(takes, table);
            log_repaint_after_edit(s);
            break;
        case EditControl::InToImage:
        case EditControl::OutToImage:
            if (!has_selection("Cannot Adjust Point")) return;
            // One function moves either point; the flag is true for the out-point.
            log_point_to_image(takes, table, item == EditControl::OutToImage);
            log_repaint_after_edit(s);
            break;
        case EditControl::RemoveReel: {
            if (!has_selection("Cannot remove takes")) return;
            // The reel is read from the copied row number, since the selection is cleared next.
            // From here on the edit goes by reel and no longer by row.
            const int reel = takes.row(s).reel;
            log_select_row(takes, 0);
            if (ui_yes_no_box(at.x, at.y, format_text("Remove all takes with roll = %d", reel),
                              "Are You Sure?") != BoxAnswer::Yes)
                return;
            {
                // The inner block ends the life of the busy box before the whole screen is
                // redrawn.
                const BusyBox busy("Removing takes");
                log_remove_reel(takes, table, reel);
            }
            log_redraw_all();
            break;
        }
        case EditControl::SaveClean: {
            // Cleaning works on the whole log, so it starts with no row selected and none noted
            // under the pointer.
            log_select_row(takes, 0);
            takes.pointer_row = 0;
            {
                const BusyBox busy("Cleaning and Saving");
                log_save_and_clean(takes);
            }
            log_redraw_all();
            break;
        }
        default: break;
    }
}

}  // namespace kestrel
