// One keyboard or mouse event, the names of its keys, and hot keys.
#pragma once

#include "platform/graphics/input.h"

namespace kestrel {

enum EventSource : int {
    EVENT_SOURCE_NONE = 0,  // a mouse report that changed no button
    EVENT_SOURCE_MOUSE = 2,
    EVENT_SOURCE_KEYBOARD = 4,
};

// Bits, so that ui_event_wait_match can ask for several kinds.
enum EventKind : int {
    EVENT_KEY_CHAR = 1,
    EVENT_KEY_FUNCTION = 2,  // the code is the key's number, 1 to 10
    EVENT_KEY_PAGING = 4,
    EVENT_KEY_CONTROL = 8,
    EVENT_KEY_ARROW = 16,
    EVENT_MOUSE_PRESS = 256,
    EVENT_MOUSE_RELEASE = 512,
    EVENT_MOUSE_DOUBLE = 1024,
};

// A key that is neither a character nor a function key. The value is its event code.
enum class Key : int {
    // EVENT_KEY_CONTROL
    Backspace = 8,
    ShiftTab = 9,
    Tab = 10,
    Enter = 13,
    Esc = 27,
    Insert = 130,
    Delete = 131,
    // EVENT_KEY_PAGING
    Home = 71,
    PageUp = 73,
    End = 79,
    PageDown = 81,
    // EVENT_KEY_ARROW
    Up = 72,
    Left = 75,
    Right = 77,
    Down = 80,
};

constexpr EventKind ui_key_kind(Key key) {
    switch (key) {
        case Key::Home:
        case Key::PageUp:
        case Key::End:
        case Key::PageDown: return EVENT_KEY_PAGING;
        case Key::Up:
        case Key::Left:
        case Key::Right:
        case Key::Down: return EVENT_KEY_ARROW;
        default: return EVENT_KEY_CONTROL;
    }
}

struct InputEvent {
    EventSource source = EVENT_SOURCE_NONE;
    int kind = 0;        // an EventKind; with key translation off, the key's ASCII byte
    int code = 0;        // of a mouse event, the kState...Button bits that changed
    unsigned state = 0;  // kState... bits

    static constexpr InputEvent of(Key key, unsigned state = 0) {
        return {EVENT_SOURCE_KEYBOARD, ui_key_kind(key), static_cast<int>(key), state};
    }

    constexpr bool is_keyboard() const { return source == EVENT_SOURCE_KEYBOARD; }
    constexpr bool is(Key key) const {
        return is_keyboard() && kind == ui_key_kind(key) && this->key() == key;
    }
    constexpr bool is_char() const { return is_keyboard() && kind == EVENT_KEY_CHAR; }
    constexpr bool is_char(char character) const { return is_char() && code == character; }
    constexpr bool is_function() const { return is_keyboard() && kind == EVENT_KEY_FUNCTION; }
    constexpr bool is_function(int number) const { return is_function() && code == number; }
    constexpr bool is_arrow() const { return is_keyboard() && kind == EVENT_KEY_ARROW; }
    constexpr bool is_paging() const { return is_keyboard() && kind == EVENT_KEY_PAGING; }
    constexpr bool is_control() const { return is_keyboard() && kind == EVENT_KEY_CONTROL; }
    // Meaningful for control, paging and arrow events.
    constexpr Key key() const { return static_cast<Key>(code); }

    constexpr bool is_mouse() const { return source == EVENT_SOURCE_MOUSE; }
    constexpr bool is_double_click() const { return is_mouse() && kind == EVENT_MOUSE_DOUBLE; }
    // A button went down, whether or not that made a double click.
    constexpr bool is_press() const { return is_double_click() || (is_mouse() && kind == EVENT_MOUSE_PRESS); }
    constexpr bool is_press(unsigned button) const {
        return is_press() && (static_cast<unsigned>(code) & button) != 0;
    }
    constexpr bool is_release() const { return is_mouse() && kind == EVENT_MOUSE_RELEASE; }

    constexpr bool with_shift() const { return (state & kStateShift) != 0; }
    constexpr bool with_ctrl() const { return (state & kStateCtrl) != 0; }
    constexpr bool with_alt() const { return (state & kStateAlt) != 0; }

    bool operator==(const InputEvent&) const = default;
};

// Further shift bits of a hot key: the control also answers to Space, or to Enter.
inline constexpr unsigned kHotKeyAlsoSpace = 0x2000;
inline constexpr unsigned kHotKeyAlsoEnter = 0x4000;

// A character (of either case) or a function key's number, and the shift bits that must go with it.
struct HotKey {
    int key = 0;
    unsigned shift = 0;

    constexpr HotKey() = default;
    constexpr HotKey(int key_code, unsigned shift_bits = 0) : key(key_code), shift(shift_bits) {}
};

bool ui_hotkey_match(HotKey a, HotKey b);

}  // namespace kestrel
