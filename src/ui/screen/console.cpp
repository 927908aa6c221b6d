/*
 * Writes text cell by cell into the current window and reads a line or key back. Each write loads
 * the window's text origin into a Cursor in screen coordinates, moves it through the characters
 * and stores it again relative to the client area. Line input edits a field at the same origin.
 */
#include "ui/screen/console.h"

#include "platform/graphics/draw.h"
#include "platform/machine/speaker.h"
#include "platform/machine/state.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

constexpr int kDefaultTabWidth = 5;

struct ConsoleState {
    int tab_width = kDefaultTabWidth;
};

ConsoleState& state() {
    return machine_local<ConsoleState>();
}

// The text origin of the current window in screen coordinates, as a writer moves it.
struct Cursor {
    UiRect client{};
    int x = 0;
    int y = 0;  // the top of the line

    void new_line() {
        x = client.left;
        down();
    }
    void down() {
        const int h = ui_line_height();
        // Edges are inclusive, so this asks whether the next line fits whole. With lines of 10 and
        // a bottom of 24, y moves from 0 to 10, and from 10 the window scrolls instead.
        if (y + 2 * h - 1 <= client.bottom) {
            y += h;
            return;
        }
        // The last line stays at the bottom, and everything above moves up.
        const Rect moving{client.left, client.top + h, client.right, y + h - 1};
        // Empty when the window holds a single line; then there is nothing to move and the line is
        // just cleared.
        if (!moving.empty()) gfx_move_block(moving, 0, -h);
        gfx_fill_rect({client.left, y, client.right, y + h - 1}, FillPattern::Back);
    }
};

int window_number() {
    return ui_current_window();
}

Cursor cursor_of_current() {
    const WindowRecord* record = ui_window_record(window_number());
    const UiRect client = ui_client_rect();
    // Without a window record writing starts at the client area's corner, and store() keeps
    // nothing.
    const UiPoint origin = record ? record->text_origin : UiPoint{};
    return {client, client.left + origin.x, client.top + origin.y};
}

void store(const Cursor& cursor) {
    if (ui_window_record(window_number())) {
        ui_window_set_text_pos(window_number(),
                               {cursor.x - cursor.client.left, cursor.y - cursor.client.top});
    }
}

void write_one(Cursor& cursor, char character) {
    const int w = ui_char_width();
    const int h = ui_line_height();
    // Unsigned, so that characters above 127 count as printable and not as negative control codes.
    const auto code = static_cast<unsigned char>(character);
    if (code >= ' ') {
        // Wrapping waits for the next printable character, so a line that is exactly full does not
        // scroll yet.
        if (cursor.x + w - 1 > cursor.client.right) cursor.new_line();
        if (code == ' ') {
            // A space is painted as background, which erases what stood in the cell.
            gfx_fill_rect({cursor.x, cursor.y, cursor.x + w - 1, cursor.y + h - 1}, FillPattern::Back);
        } else {
            ui_draw_text({cursor.x, cursor.y + h - 1}, std::string_view(&character, 1));
        }
        cursor.x += w;
        return;
    }
    switch (code) {
        case '\b':
            cursor.x -= w;
            // Past the left edge it goes to the last whole cell of the line above, but never above
            // the top line. Nothing is erased.
            if (cursor.x < cursor.client.left) {
                const int cells = cursor.client.width() / w;
                cursor.x = cursor.client.left + (cells - 1) * w;
                cursor.y = std::max(cursor.client.top, cursor.y - h);
            }
            break;
        case '\t': {
            const int stop = state().tab_width * w;
            // Goes to the next stop even from a stop: with 5 characters of 8 pixels, offset 16
            // becomes 40 and 40 becomes 80.
            cursor.x = cursor.client.left + ((cursor.x - cursor.client.left) / stop + 1) * stop;
            break;
        }
        case '\n': cursor.new_line(); break;
        case '\v': cursor.down(); break;
        case '\r': cursor.x = cursor.client.left; break;
        // As on the text screen, so that a program's warning bell sounds over the graphics too.
        case '\a': sys_beep(); break;
        default: break;
    }
}

}  // namespace

void ui_window_write(std::string_view text) {
    Cursor cursor = cursor_of_current();
    for (const char character : text) write_one(cursor, character);
    store(cursor);
}

void ui_window_write_char(char character) {
    ui_window_write(std::string_view(&character, 1));
}

FieldExit ui_window_read_line(std::string& line, int max_length) {
    const Cursor cursor = cursor_of_current();
    const int w = ui_char_width();
    const int left_on_line = (cursor.client.right + 1 - cursor.x) / w;
    // One cell is held back: with 8 cells left and a maximum of 20 the field takes 7 characters.
    const int length = std::min(left_on_line, max_length) - 1;
    line.clear();
    if (length < 1) return FIELD_EXIT_CANCEL;
    // The hook is shared, so the earlier one is put back after the edit. The text origin itself is
    // not moved by reading.
    const FieldHook previous = ui_field_hook();
    ui_field_set_hook([](ControlRecord*) {
        return ui_event_last().is(Key::Enter) ? HookResult::Accept : HookResult::Pass;
    });
    const FieldExit exit =
        ui_field_edit(cursor.x, cursor.y + ui_line_height() - 1, line, length, kStyleTextField);
    ui_field_set_hook(previous);
    return exit;
}

int ui_wait_key(bool echo) {
    for (;;) {
        const InputEvent event = ui_event_wait();
        // Other events are dropped while waiting.
        if (!event.is_char() && !event.is(Key::Enter)) continue;
        // An echoed Enter is a carriage return: what follows starts at the line's left edge.
        if (echo) ui_window_write_char(static_cast<char>(event.code));
        return event.code;
    }
}

void ui_set_tab_width(int characters) {
    // Keeps the width at 1 or more, as the tab stop is a divisor in write_one.
    state().tab_width = characters < 1 ? kDefaultTabWidth : characters;
}

int ui_tab_width() {
    return state().tab_width;
}

}  // namespace kestrel
