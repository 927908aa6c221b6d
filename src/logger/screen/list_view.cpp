/*
 * Draws the take list as a grid of fixed character columns and keeps the selected row's highlight
 * in step with its wall cell. The highlight inverts what is on the screen, so a second inversion
 * removes it, and list.selected must match what is drawn. Rows use the list style from the
 * logger's state, while the frame and the lines keep the menu's colours.
 */
#include "logger/screen/list_view.h"

#include "logger/state.h"
#include "logger/wall/wall.h"
#include "media/system_block.h"
#include "platform/graphics/screen.h"
#include "ui/draw/paint.h"
#include "ui/forms/kinds.h"

namespace kestrel {
namespace {

constexpr int kCharWidth = 8;
constexpr int kHeaderY = 40;
constexpr int kFrameTop = 68;
constexpr std::string_view kHeader = " File   In-point   Out-point   Scene Take  Description";

// The line after a column.
int boundary(int column) {
    const ColumnPlace place = log_column_place(static_cast<TakeColumn>(column));
    // A column that starts at 10 with width 9 has its line at 8 * 20 + 14 = 174.
    return kCharWidth * (place.start + place.width + 1) + 14;
}

UiRect row_rect(int row) {
    // One pixel inside the row on each side, so that filling and inverting keep off its edges.
    return {kListLeft + 1, log_row_top(row) + 1, kListRight - 1, log_row_top(row) + kRowHeight - 1};
}

}  // namespace

void log_list_colours(int style) {
    log_state().list_style = style;
}

int log_list_style() {
    return log_state().list_style;
}

void log_draw_list_frame(const LoggerLayout& layout) {
    const int pen = ui_style_pen(kStyleMenu);
    // The single-screen height of 170 gives 216, which leaves the list above the picture that
    // starts at 224.
    const int bottom = layout.list_height + 46;
    ui_paint_rect({8, kHeaderY - 2, kListRight + 4, bottom + 2}, ui_style_back(kStyleMenu));
    ui_draw_text({8, kHeaderY + 12}, kHeader, kStyleMenu);
    ui_outline_rect({kListLeft - 4, kFrameTop, kListRight, bottom}, pen, pen);
    for (int k = 0; k < layout.rows - 1; ++k)
        ui_draw_line({kListLeft + 2, 96 + kRowHeight * k}, {kListRight, 96 + kRowHeight * k}, pen);
    for (int column = 1; column < kColumnCount; ++column)
        ui_draw_line({boundary(column), kFrameTop}, {boundary(column), bottom}, pen);
    if (!layout.single_screen) return;
    // The board's picture shows through the key colour.
    const UiRect picture = UiRect::sized({80, 224}, 484, 240);
    // Shrunk by one pixel, so the key colour stays inside the outline.
    ui_paint_rect(picture.grown(-1), kVideoKeyColour);
    ui_outline_rect(picture, pen, pen);
}

void log_paint_row(const TakeListState& list, int row) {
    const UiRect rect = row_rect(row);
    ui_paint_rect(rect, ui_style_back(log_state().list_style));
    const int pen = ui_style_pen(kStyleMenu);
    // The fill has just erased the column lines within this row, so they are drawn again, for
    // empty rows too.
    for (int column = 1; column < kColumnCount; ++column)
        ui_draw_line({boundary(column), rect.top}, {boundary(column), rect.bottom}, pen);
    if (row > list.row_count) return;
    const TakeRow& take = list.row(row);
    const TimeCodeRates& rates = system_block().rates;
    for (int column = 1; column <= kColumnCount; ++column) {
        const auto which = static_cast<TakeColumn>(column);
        ui_draw_text({log_column_text_x(which) - 4, log_row_text_y(row)}, log_cell_text(take, which, rates),
                     log_state().list_style);
    }
    // Comes last, as it inverts the finished text and lines.
    if (row == list.selected) ui_invert_rect(rect);
}

void log_paint_list(TakeListState& list, Controls scroll_bar, bool with_thumb) {
    for (int row = 1; row <= list.limit(); ++row) log_paint_row(list, row);
    // A scroll bar without a thumb control is left alone.
    if (!with_thumb || scroll_bar.size() <= ScrollBarThumb) return;
    ui_slider_set(scroll_bar[ScrollBarThumb], log_thumb_percent(list));
}

void log_select_row(TakeListState& list, int row) {
    if (row == list.selected) return;
    if (list.selected > 0) {
        // Takes back the old highlight before the number is replaced; afterwards the row to
        // restore would be unknown.
        ui_invert_rect(row_rect(list.selected));
        log_wall_frame(list.selected);
    }
    list.selected = row;
    if (row > 0) {
        ui_invert_rect(row_rect(row));
        log_wall_frame(row);
    }
}

// Whatever highlight is on the screen stays there, so the caller repaints or has already removed
// it.
void log_forget_selection(TakeListState& list) {
    list.selected = 0;
}

}  // namespace kestrel
