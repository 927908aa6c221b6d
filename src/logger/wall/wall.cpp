/*
 * Draws a still of each visible take on the board, keeps the stills in step with the list, and
 * follows the pointer while it is on the wall. Stills and frames go into both buffers, and the
 * highlight is an inversion, so list.selected must tell truly whether a cell is framed. Scrolling
 * and inserting copy existing pictures and draw just the freed cells, which needs the rows to be
 * changed first. log_wall_visit changes no row: it returns a WallVisit for the caller to act on.
 */
#include "logger/wall/wall.h"

#include <algorithm>

#include "base/text.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "logger/play/logger_play.h"
#include "logger/settings.h"
#include "logger/wall/wall_geometry.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

// On one screen the pointer on the wall goes as far right as this, in VGA coordinates.
constexpr int kOneScreenPointerRight = 624;

// The frame is inverted in both buffers that the wall is shown from.
void invert(const UiRect& bar) {
    for (int buffer : {0, 1}) dvi_cmd_rect_op(buffer, bar.left, bar.top, bar.width(), bar.height());
}

// The pointer on the wall is in board coordinates, on one screen in those of the VGA screen.
UiPoint to_board(UiPoint at) {
    // Scales 640 pixels to 512, so the limit of 624 becomes 499.
    return log_layout().single_screen ? UiPoint{at.x * 4 / 5, at.y} : at;
}

void show_cell(const TakeListState& list, int cell) {
    const UiPoint corner = log_wall_cell_corner(log_layout(), cell);
    // Blackened first, so a cell without a take to show ends up black instead of keeping its old
    // picture.
    for (int buffer : {0, 1})
        dvi_fill_rect_rgb(buffer, corner.x, corner.y, kWallCellWidth, kWallCellHeight, {0, 0, 0});
    if (cell > list.row_count) return;
    const TakeRow& take = list.row(cell);
    if (!take.filled() || take.reel <= 0) return;
    log_play({.file = take.reel,
              .frame = take.image,
              .in_limit = take.in_point,
              .out_limit = take.out_point,
              .x = corner.x,
              .y = corner.y,
              .one_frame = true});
}

}  // namespace

// The selection is gone afterwards, so a caller that wants it back must set list.selected and draw
// the frame again.
void log_wall_refresh(TakeListState& list, int first, int last) {
    // A selected cell that is drawn anew loses its frame with its picture; another one is unframed here.
    if (list.selected > 0 && (list.selected < first || list.selected > last)) log_wall_frame(list.selected);
    list.selected = 0;
    for (int cell = std::max(first, 1); cell <= std::min(last, list.limit()); ++cell) show_cell(list, cell);
}

void log_wall_refresh_all(TakeListState& list) {
    log_wall_refresh(list, 1, list.limit());
}

void log_wall_copy_cell(int from, int to) {
    const UiPoint source = log_wall_cell_corner(log_layout(), from);
    const UiPoint target = log_wall_cell_corner(log_layout(), to);
    for (int buffer : {0, 1}) {
        dvi_copy_picture(dvi_buffer_at(buffer, source.x, source.y), dvi_buffer_at(buffer, target.x, target.y),
                         kWallCellWidth, kWallCellHeight);
    }
}

// Copies run in the direction that reads each cell before it is overwritten. With 10 cells and n =
// 3, cells 4 to 10 move to 1 to 7 from the top, and 8 to 10 are drawn; with n = -3 the copying
// starts at the bottom and 1 to 3 are drawn. A jump of a full page or more leaves nothing to
// reuse.
void log_wall_scroll(TakeListState& list, int n) {
    const int cells = list.limit();
    if (n >= cells || -n >= cells) return log_wall_refresh_all(list);
    if (n > 0) {
        for (int cell = 1; cell <= cells - n; ++cell) log_wall_copy_cell(cell + n, cell);
        log_wall_refresh(list, cells - n + 1, cells);
    } else {
        for (int cell = cells + n; cell >= 1; --cell) log_wall_copy_cell(cell, cell - n);
        log_wall_refresh(list, 1, -n);
    }
}

void log_wall_open_gap(TakeListState& list, int row) {
    // Bottom up, as the rows themselves are shifted; for the last row there is nothing to copy and
    // it is only redrawn.
    for (int cell = list.limit() - 1; cell >= row; --cell) log_wall_copy_cell(cell, cell + 1);
    log_wall_refresh(list, row, row);
}

void log_wall_frame(int cell) {
    // Lets callers pass 0 for no selection.
    if (cell < 1 || cell > log_layout().rows) return;
    for (const UiRect& bar : log_wall_frame_bars(log_layout(), cell)) invert(bar);
}

void log_wall_play_take(TakeListState& list, int cell) {
    if (cell < 1 || cell > list.row_count || !list.row(cell).filled()) return;
    TakeRow& take = list.row(cell);
    const UiPoint corner = log_wall_cell_corner(log_layout(), cell);
    TimeCode start = take.image;
    // With limits on, play starts inside the take: an image at 250 in a take of 100 to 200 starts
    // at 200. The inner max is needed because std::clamp requires its upper bound not to be below
    // the lower, which an out-point before the in-point would break.
    if (log_settings().limit_motion)
        start = std::clamp(start, take.in_point, std::max(take.in_point, take.out_point));
    // The frame is taken off before play draws over the cell and put back on the final still.
    // Inverting over changed pixels would add a frame instead of removing one.
    const bool framed = list.selected == cell;
    if (framed) log_wall_frame(cell);
    const TimeCode stopped = log_play({.file = take.reel,
                                       .frame = start,
                                       .in_limit = take.in_point,
                                       .out_limit = take.out_point,
                                       .x = corner.x,
                                       .y = corner.y,
                                       .one_frame = false});
    // Kept in the row only; log_point_to_image can later make it an in- or out-point.
    take.image = stopped;
    log_play({.file = take.reel,
              .frame = stopped,
              .in_limit = take.in_point,
              .out_limit = take.out_point,
              .x = corner.x,
              .y = corner.y,
              .one_frame = true});
    if (framed) log_wall_frame(cell);
    ui_pointer_move(log_wall_cell_centre(log_layout(), cell));
}

bool log_wall_crossed(UiPoint vga, UiPoint& landing) {
    const std::optional<UiPoint> on = log_wall_crossing(log_layout(), ui_monitor_placement(), vga);
    if (!on) return false;
    landing = *on;
    return true;
}

// At the top of each pass the marker is on the board, at `marker`, with the pixels beneath it
// saved. Each way out hides it first, so no marker is left in the picture. A returned select,
// paging, scroll or S is the caller's to carry out before it starts the visit again.
WallVisit log_wall_visit(const TakeListState& list, UiPoint start) {
    if (list.row_count == 0) return {};
    const LoggerLayout& layout = log_layout();
    const int right_edge = layout.single_screen ? kOneScreenPointerRight : kVideoPointerRight;
    ui_pointer_move(start);
    UiPoint marker = to_board(ui_pointer_pos(Poll::First));
    const auto draw_marker = [&](UiPoint at) {
        const int buffer = dvi_current_buffer();
        dvi_save_under_marker(buffer, at.x, at.y);
        dvi_cmd_draw_marker(buffer, at.x, at.y);
    };
    const auto hide_marker = [&] { dvi_restore_under_marker(dvi_current_buffer(), marker.x, marker.y); };
    draw_marker(marker);
    while (true) {
        if (!ui_event_pending()) {
            ui_input_idle();
            UiPoint at = ui_pointer_pos(Poll::First);
            if (const std::optional<UiPoint> back = log_wall_leave(layout, ui_monitor_placement(), at)) {
                hide_marker();
                ui_pointer_move(*back);
                return {};
            }
            // Holds the pointer on the wall where log_wall_leave does not let it go.
            const UiPoint clamped{std::clamp(at.x, kVideoPointerLeft, right_edge),
                                  std::clamp(at.y, 0, kVideoPointerBottom)};
            if (clamped != at) ui_pointer_move(clamped);
            const UiPoint board = to_board(clamped);
            // Compared in board coordinates, since on one screen neighbouring pointer places can
            // fall on the same board pixel. The old marker must be hidden before `marker` changes,
            // because hide_marker restores at that place.
            if (board != marker) {
                hide_marker();
                marker = board;
                draw_marker(marker);
            }
            continue;
        }
        hide_marker();
        // Of several keys waiting in a row only the last counts, so a held key does not run on
        // after its release.
        InputEvent event = ui_event_wait();
        while (event.is_keyboard() && ui_event_peek().is_keyboard()) event = ui_event_wait();
        const int cell = log_wall_cell_at(layout, ui_pointer_pos());
        if (event.is_char()) {
            const char letter = to_upper(static_cast<char>(event.code));
            if (std::string_view("CEFLQ").find(letter) != std::string_view::npos) return {.command = letter};
            // Without a selection S is ignored and the visit goes on.
            if (letter == 'S' && list.has_selection()) return {.command = 'S'};
        } else if (event.is_paging()) {
            return {.paging = event.code};
        } else if (event.is(Key::Up)) {
            // Both tests use the cell found before the pointer moved, so one key press either
            // moves one cell or, from the top cell, asks for a scroll.
            if (cell >= 2) ui_pointer_move(log_wall_cell_centre(layout, cell - 1));
            if (cell == 1) return {.scroll = -1};
        } else if (event.is(Key::Down)) {
            if (cell >= 1 && cell + 1 <= layout.rows) ui_pointer_move(log_wall_cell_centre(layout, cell + 1));
            if (cell == layout.rows) return {.scroll = 1};
        } else if (event.is(Key::Esc)) {
            return {};
        } else if (event.is_press()) {
            // A press outside the cells ends the visit, one on an empty cell does nothing, and the
            // right button selects without playing.
            if (cell == 0) return {};
            if (cell <= list.row_count && list.row(cell).filled())
                return {.select = cell, .play = !event.is_press(kStateRightButton)};
        }
        // Read again because the arrow keys may have moved the pointer.
        marker = to_board(ui_pointer_pos(Poll::First));
        draw_marker(marker);
    }
}

}  // namespace kestrel
