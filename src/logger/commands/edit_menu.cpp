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

namespace kestrel {
namespace {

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

bool has_selection(std::string_view title) {
    if (log_take_list().has_selection()) return true;
    log_message_box_below_edit(title, "Please select a take first");
    return false;
}

}  // namespace

void log_repaint_after_edit(int keep_selected) {
    log_wall_refresh_all(log_take_list());
    log_take_list().selected = 0;
    log_paint_list(log_take_list(), log_scroll_bar(), false);
    log_select_row(log_take_list(), keep_selected);
}

void log_edit_command() {
    LoggerState& running = log_state();
    const UiPoint at = log_below(kEdit);
    const int item = log_run_popup(running.edit_menu, kEdit, kHelpEdit);
    TakeListState& takes = log_take_list();
    // Without a scene log there are no takes, so every edit but Save & Clean is refused before it is used.
    Table no_table;
    Table& table = log_scene_table() ? *log_scene_table() : no_table;
    const int s = takes.selected;
    switch (item) {
        case kInsert:
            if (!has_selection("Cannot Insert New Record")) return;
            log_select_row(takes, 0);
            takes.selected = s;
            log_insert_take(takes, table);
            log_repaint_after_edit(s);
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
            log_repaint_after_edit(s);
            break;
        }
        case kSplit:
            if (!has_selection("Cannot Split Record")) return;
            log_split_take(takes, table);
            log_repaint_after_edit(s);
            break;
        case kInToImage:
        case kOutToImage:
            if (!has_selection("Cannot Adjust Point")) return;
            log_point_to_image(takes, table, item == kOutToImage);
            log_repaint_after_edit(s);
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
            log_redraw_all();
            break;
        }
        case kSaveClean: {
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
