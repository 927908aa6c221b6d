/*
 * Moves the visible rows over the scene table. Each move works out a target record, refills the
 * rows from it, then brings the wall and the list into line, by shifting the pictures where
 * possible and otherwise by a full redraw. A refill drops the selection, so callers must repaint
 * afterwards.
 */
#include "logger/screen/list_moves.h"

#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/state.h"
#include "logger/wall/wall.h"
#include "ui/forms/kinds.h"
#include "ui/input/input.h"

namespace kestrel {

void log_refill(RecordNumber first) {
    // log_select_row uses the same call to set and to remove a frame, so it must run while the
    // selected row is still known.
    if (log_take_list().selected > 0) log_wall_frame(log_take_list().selected);
    log_forget_selection(log_take_list());
    if (log_scene_table()) log_fill_rows(log_take_list(), *log_scene_table(), first);
}

void log_redraw_all() {
    log_forget_selection(log_take_list());
    log_wall_refresh_all(log_take_list());
    log_paint_list(log_take_list(), log_scroll_bar(), true);
}

void log_page_key(PageKey key) {
    if (!log_scene_table()) return;
    log_refill(log_page_target(log_take_list(), *log_scene_table(), key));
    log_redraw_all();
}

// True when the list moved.
bool log_scroll_rows(int32_t n) {
    if (!log_scene_table() || log_take_list().row_count == 0) return false;
    const RecordNumber first = log_take_list().rows.front().record;
    const ScrollTarget target = log_scroll_target(log_take_list(), *log_scene_table(), n);
    // A target equal to the first record, or none at all, means that the list is at its end;
    // nothing is drawn.
    if (target.record == first || target.record <= 0) return false;
    // Holds the old position until the refill changes it: from 10 to 13 the wall shifts by 3.
    const int32_t moved = log_take_list().first_position;
    log_refill(target.record);
    if (target.ran_off) {
        log_redraw_all();
        return true;
    }
    log_wall_scroll(log_take_list(), log_take_list().first_position - moved);
    log_paint_list(log_take_list(), log_scroll_bar(), true);
    return true;
}

std::optional<PageKey> log_page_key_of(int code) {
    switch (static_cast<Key>(code)) {
        case Key::Home: return PageKey::Home;
        case Key::PageUp: return PageKey::PageUp;
        case Key::End: return PageKey::End;
        case Key::PageDown: return PageKey::PageDown;
        default: return std::nullopt;
    }
}

// A double click takes the larger step: the first or last page instead of one page, or a full line
// of wall pictures (4 takes with 4 columns) instead of one take.
void log_scroll_bar_hit(int part) {
    const bool twice = ui_event_last().is_double_click();
    switch (part) {
        case ScrollBarThumb:
            if (log_scene_table()) {
                const int percent = ui_slider_drag(log_scroll_bar()[ScrollBarThumb]);
                log_refill(log_thumb_target(log_take_list(), *log_scene_table(), percent));
                log_wall_refresh_all(log_take_list());
                // The user has just placed the thumb, so it is not set again.
                log_paint_list(log_take_list(), log_scroll_bar(), false);
            }
            break;
        case ScrollBarToStart: log_page_key(twice ? PageKey::Home : PageKey::PageUp); break;
        case ScrollBarToEnd: log_page_key(twice ? PageKey::End : PageKey::PageDown); break;
        case ScrollBarStepBack: log_scroll_rows(twice ? -log_layout().wall_columns : -1); break;
        case ScrollBarStepForward: log_scroll_rows(twice ? log_layout().wall_columns : 1); break;
        default: break;
    }
}

}  // namespace kestrel
