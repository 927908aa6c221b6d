/*
 * Edits one take in place, a cell at a time. The outer loop stores each finished cell in the row
 * and reads the exit code to stop, to step to another column or to hand a row move to the caller.
 * The two points use an eight-digit overwriting entry, the other columns the general text field.
 * The scene table is written once, after the loop, so until then the changes exist only in the
 * list.
 */
#include "logger/screen/cell_editor.h"

#include "base/text.h"
#include "logger/screen/list_view.h"
#include "logger/takes/take_table.h"
#include "media/system_block.h"
#include "ui/draw/paint.h"
#include "ui/forms/field.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

constexpr int kDigits = 8;
constexpr int kCharWidth = 8;
constexpr int kBlinkTicks = 4;

// The whole field is filled first, which also wipes the caret at its old place; blinking is just a
// redraw without it.
void draw_digits(const int (&digits)[kDigits], const UiRect& field, int style, int caret, bool caret_on) {
    ui_paint_rect(field, ui_style_back(style));
    const std::string text = format_text("%d%d:%d%d:%d%d:%d%d", digits[0], digits[1], digits[2], digits[3],
                                         digits[4], digits[5], digits[6], digits[7]);
    const int base = field.bottom - 4;
    ui_draw_text({field.left + 4, base}, text, style);
    if (!caret_on) return;
    // One colon stands before every second digit, so caret / 2 counts the colons passed. Digit 5
    // is character 5 + 2 = 7, 56 pixels from the start of the text.
    const int x = field.left + 4 + kCharWidth * (caret + caret / 2);
    ui_draw_line({x, base + 2}, {x + kCharWidth - 2, base + 2}, ui_style_pen(style));
}

// What a key does to the entry: a result that ends it, or 0 to go on.
struct KeyStep {
    bool ends = false;
    int result = 0;
};

// Applies one event to the digits and the caret. Stepping over either end of the entry leaves the
// field in that direction, and an event that means nothing here gives an empty step, so the entry
// goes on.
KeyStep take_key(const InputEvent& event, int (&digits)[kDigits], int& caret) {
    if (event.is_press(kStateRightButton) || event.is(Key::Esc)) return {true, FIELD_EXIT_CANCEL};
    if (event.is_char() && event.code >= '0' && event.code <= '9') {
        digits[caret] = event.code - '0';
        // The caret stays on the last digit, so further typing overwrites that digit.
        if (caret < kDigits - 1) ++caret;
        return {};
    }
    if (event.is(Key::Left)) {
        if (caret == 0) return {true, FIELD_EXIT_BACK};
        --caret;
    } else if (event.is(Key::Right)) {
        if (caret == kDigits - 1) return {true, FIELD_EXIT_FORWARD};
        ++caret;
    } else if (event.is(Key::Home)) {
        caret = 0;
    } else if (event.is(Key::End)) {
        caret = kDigits - 1;
    } else if (event.is(Key::Up)) {
        return {true, FIELD_EXIT_UP};
    } else if (event.is(Key::Down)) {
        return {true, FIELD_EXIT_DOWN};
    } else if (event.is(Key::Tab)) {
        return {true, FIELD_EXIT_FORWARD};
    } else if (event.is(Key::ShiftTab)) {
        return {true, FIELD_EXIT_BACK};
    } else if (event.is(Key::Enter)) {
        return {true, event.with_ctrl() ? FIELD_EXIT_CTRL_ENTER : FIELD_EXIT_ENTER};
    }
    return {};
}

}  // namespace

// Polls so that the caret can blink while no event waits. `frames` is rewritten after each key
// that does not cancel, so a caller that must keep the old value on Esc passes a copy.
int log_edit_timecode(TimeCode& frames, const UiRect& field, int style) {
    const TimeCodeRates& rates = system_block().rates;
    int digits[kDigits];
    log_digits_of(frames, rates, digits);
    int caret = 0;
    bool caret_on = true;
    // The deadline has 16 bits and may wrap: 65534 + 4 becomes 2. The comparison is therefore left
    // to ui_clock_passed.
    uint16_t blink = ui_event_clock() + kBlinkTicks;
    draw_digits(digits, field, style, caret, caret_on);
    while (true) {
        if (!ui_event_pending()) {
            ui_input_idle();
            if (ui_clock_passed(ui_event_clock(), blink)) {
                caret_on = !caret_on;
                blink = ui_event_clock() + kBlinkTicks;
                draw_digits(digits, field, style, caret, caret_on);
            }
            continue;
        }
        const InputEvent event = ui_event_wait();
        if (event.is_release()) continue;
        const KeyStep step = take_key(event, digits, caret);
        if (step.ends && step.result == FIELD_EXIT_CANCEL) return FIELD_EXIT_CANCEL;
        frames = log_timecode_from_digits(digits, rates.per_second);
        if (step.ends) return step.result;
        // A key shows the caret at once, so its new place is visible even in the dark half of a
        // blink.
        caret_on = true;
        draw_digits(digits, field, style, caret, caret_on);
    }
}

namespace {

std::string cell_text(const TakeRow& take, TakeColumn column) {
    switch (column) {
        case TakeColumn::File: return format_text("%03d", take.reel);
        case TakeColumn::Scene: return take.scene_label;
        case TakeColumn::Take: return take.take;
        default: return take.description;
    }
}

// The reverse of cell_text. The points do not come here, since edit_one stores them itself.
void store_text(TakeRow& take, TakeColumn column, const std::string& text) {
    switch (column) {
        case TakeColumn::File: take.reel = leading_int(text); break;
        case TakeColumn::Scene: take.scene_label = text; break;
        case TakeColumn::Take: take.take = text; break;
        default: take.description = text; break;
    }
}

int edit_one(TakeRow& take, int row, TakeColumn column) {
    const int style = log_list_style();
    const UiRect cell = log_cell_rect(row, column);
    int result;
    if (column == TakeColumn::InPoint || column == TakeColumn::OutPoint) {
        // The point is edited in a local copy and stored only if the entry was not cancelled.
        TimeCode value = column == TakeColumn::InPoint ? take.in_point : take.out_point;
        result = log_edit_timecode(value, cell, kStyleTextField);
        if (result != FIELD_EXIT_CANCEL)
            (column == TakeColumn::InPoint ? take.in_point : take.out_point) = value;
    } else {
        std::string text = cell_text(take, column);
        result = ui_field_edit(log_column_text_x(column) - 4, log_row_text_y(row), text,
                               log_column_place(column).width, style);
        if (result != FIELD_EXIT_CANCEL) store_text(take, column, text);
    }
    // The pointer follows the edited cell, because the list's event code finds its row and column
    // from the pointer.
    ui_pointer_move({log_column_text_x(column), log_row_text_y(row) - 6});
    return result;
}

}  // namespace

// The caller sets list.editing beforehand; without it no cell opens and the row is only written.
int log_edit_cell(TakeListState& list, int row, TakeColumn column) {
    TakeRow& take = list.row(row);
    int result = kEditDone;
    while (list.editing) {
        const int code = edit_one(take, row, column);
        // Esc drops the current cell only. Cells finished earlier in this loop are already in the
        // row and are written below.
        if (code == FIELD_EXIT_CANCEL || code == FIELD_EXIT_ENTER) {
            list.editing = false;
            result = kEditDone;
        } else if (code >= FIELD_EXIT_CTRL_ENTER) {
            list.editing = false;
            result = code;
        } else {
            // The code is now a step of -1 or 1 between columns, wrapping at both ends: back from
            // column 1 gives 0, which becomes the last column.
            int next = static_cast<int>(column) + code;
            if (next < 1) next = kColumnCount;
            if (next > kColumnCount) next = 1;
            column = static_cast<TakeColumn>(next);
        }
        log_paint_row(list, row);
    }
    // Drops one event left waiting; the test keeps the call from blocking when there is none.
    if (ui_event_pending()) ui_event_wait();
    if (std::optional<Table>& scenes = log_scene_table()) log_write_row(list, *scenes, row);
    return result;
}

}  // namespace kestrel
