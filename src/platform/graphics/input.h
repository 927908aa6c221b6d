// The keyboard, the mouse and its pointer as programs see them: one queue of events that outlives programs.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/graphics/geometry.h"

namespace kestrel {

// The state word: shift flags in the low byte, mouse buttons in the high byte.
constexpr uint16_t kStateRightShift = 0x01;
constexpr uint16_t kStateLeftShift = 0x02;
constexpr uint16_t kStateShift = kStateRightShift | kStateLeftShift;
constexpr uint16_t kStateCtrl = 0x04;
constexpr uint16_t kStateAlt = 0x08;
constexpr uint16_t kStateNumLock = 0x20;
constexpr uint16_t kStateCapsLock = 0x40;
constexpr uint16_t kStateInsert = 0x80;
constexpr uint16_t kStateRightButton = 0x100;
constexpr uint16_t kStateMiddleButton = 0x200;
constexpr uint16_t kStateLeftButton = 0x400;
constexpr uint16_t kStateButtons = kStateRightButton | kStateMiddleButton | kStateLeftButton;

// The ASCII byte of the cursor keys that stand apart from the number pad.
constexpr uint8_t kExtendedKeyAscii = 0xE0;

// A key as the BIOS reports it, or, with both codes 0, a change of the buttons. Motion is no event.
struct RawEvent {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    uint16_t state = 0;
    Point position;
    uint16_t time = 0;  // BIOS ticks
    bool is_key() const { return ascii != 0 || scan != 0; }
};

// Keys are always queued; button changes only between start and stop.
void gfx_events_start();
void gfx_events_stop();

// Takes the next event without waiting. With none it returns false and fills in the present state, position
// and time. No time passes, so a loop round it must also wait on the machine.
bool gfx_read_event(RawEvent& event);
bool gfx_event_waiting();

// For console input: the next key, passing over the mouse events before it.
std::optional<RawEvent> gfx_peek_key();
std::optional<RawEvent> gfx_take_key();

// The pointer is laid over the screen at display time, so drawing never needs to hide it.
// Hides nest. Starting the mouse leaves the pointer hidden once, tracking, and free on the whole screen.
void gfx_mouse_start();
void gfx_mouse_stop();
void gfx_show_pointer();
void gfx_hide_pointer();
void gfx_move_pointer(Point to);
Point gfx_pointer_position();
// Sets the buttons of the state word, as a program that works them from the keyboard holds them; unlike the
// mouse's own buttons this queues no event.
void gfx_hold_buttons(uint16_t buttons);
// The limits may reach beyond the screen.
void gfx_limit_pointer(const Rect& limits);
// Without tracking the mouse still reports its position, but the pointer is not drawn.
void gfx_track_pointer(bool on);

// The eight shapes of the pointer table.
enum class PointerShape : uint8_t { Arrow, Check, Cross, Box, Hand, Caret, Move, Hourglass };
void gfx_set_pointer_shape(PointerShape shape);

}  // namespace kestrel
