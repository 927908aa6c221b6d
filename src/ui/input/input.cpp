/*
 * Raw keyboard and mouse reports become events in a ring here, and the program's loops take them
 * out again. The centre is ui_input_poll: it reads at most one report, updates the clock and
 * pointer, and pushes what the report amounts to. Functions that wait or peek go through
 * ui_event_pending, which polls first, so input advances only when the program asks for it. They
 * share one InputLayer, which ui_input_start resets before input is taken.
 */
#include "ui/input/input.h"

#include <array>

#include "platform/graphics/keys.h"
#include "platform/graphics/screen.h"
#include "platform/machine/clock.h"
#include "platform/machine/program.h"
#include "platform/machine/state.h"
#include "ui/input/translate.h"
#include "ui/screen/blink.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr int kRingSize = 32;
constexpr std::uint16_t kClockOffset = 0x7FFF;
constexpr std::uint16_t kNeverPressed = 0xFFFF;
constexpr int kStartPressAge = 10;
constexpr int kFastPointerStep = 8;

struct InputLayer {
    std::array<InputEvent, kRingSize> ring{};
    int write = 0;
    int read = 0;
    InputEvent last{};
    UiPoint pointer{};
    bool pointer_keys = true;
    bool translation = true;
    std::uint16_t clock = 0;
    std::uint16_t left_pressed = kNeverPressed;
    std::uint16_t right_pressed = kNeverPressed;
    unsigned last_buttons = 0;
    int double_click_ticks = 6;
    RawEvent raw{};
    bool close_taken = false;  // this program answers the user's close itself
};

InputLayer& layer() {
    return machine_local<InputLayer>();
}

int next_slot(int index) {
    return (index + 1) % kRingSize;
}

bool ring_empty() {
    return layer().read == layer().write;
}

// The newest is dropped when the ring is full.
void ring_push(const InputEvent& event) {
    InputLayer& input = layer();
    // One slot stays free, because read equal to write has to mean empty: 32 slots hold 31 events.
    // With read at 0 and write at 31, the next slot is 0 and the event is dropped.
    if (next_slot(input.write) == input.read) return;
    input.ring[input.write] = event;
    input.write = next_slot(input.write);
}

// 16-bit ticks since `then`, as the double click counts them: a press in the same tick is long ago.
std::uint16_t ticks_since(std::uint16_t now, std::uint16_t then) {
    // Equal times give -1, which wraps to 65535 and so exceeds the default limit of 6. A clock
    // that has wrapped still gives a small figure: now 2 and then 0xFFFE give 3.
    return then < now ? static_cast<std::uint16_t>(now - then) : static_cast<std::uint16_t>(now - then - 1);
}

// A press, release or double click from the buttons in `state`, or the null event.
InputEvent mouse_event(unsigned state) {
    InputLayer& input = layer();
    const unsigned buttons = state & kStateButtons;
    // The exclusive or leaves just the buttons that changed. If both change in one report, the
    // code matches neither single button and no double click is timed.
    InputEvent event{EVENT_SOURCE_MOUSE, 0, static_cast<int>(buttons ^ input.last_buttons), state};
    if (buttons < input.last_buttons) {
        event.kind = EVENT_MOUSE_RELEASE;
    } else if (buttons > input.last_buttons) {
        event.kind = EVENT_MOUSE_PRESS;
        std::uint16_t* pressed = event.code == kStateLeftButton    ? &input.left_pressed
                                 : event.code == kStateRightButton ? &input.right_pressed
                                                                   : nullptr;
        if (pressed) {
            // The press time is renewed after a double click too. With the limit at 6, presses at
            // clock 100, 106 and 112 give a press and then two doubles.
            if (ticks_since(input.clock, *pressed) <= input.double_click_ticks)
                event.kind = EVENT_MOUSE_DOUBLE;
            *pressed = input.clock;
        }
    } else {
        return {};
    }
    input.last_buttons = buttons;
    return event;
}

void move_pointer_by(int dx, int dy) {
    const UiPoint to = kScreenRect.nearest({layer().pointer.x + dx, layer().pointer.y + dy});
    ui_pointer_move(to);
}

// Shift with a cursor key stands in for the mouse. Gives false when the key is used up.
bool apply_pointer_keys(const InputEvent& key) {
    const unsigned shift = key.state & kStateShift;
    // Left Shift stands for the left button and steps of 8, right Shift for the right button and
    // steps of 1. With both held, left wins.
    const unsigned button = (shift & kStateLeftShift) ? kStateLeftButton : kStateRightButton;
    if (key.kind == EVENT_KEY_ARROW) {
        const int step = (shift & kStateLeftShift) ? kFastPointerStep : 1;
        switch (key.key()) {
            case Key::Up: move_pointer_by(0, -step); break;
            case Key::Down: move_pointer_by(0, step); break;
            case Key::Left: move_pointer_by(-step, 0); break;
            case Key::Right: move_pointer_by(step, 0); break;
            default: break;
        }
        return false;
    }
    if (key.is(Key::PageDown) || key.is(Key::PageUp)) {
        // The button stays down in the kit's state word until Shift+PgUp, as a drag that watches it expects.
        const unsigned state = key.is(Key::PageDown) ? key.state | button : key.state & ~button;
        gfx_hold_buttons(static_cast<std::uint16_t>(state & kStateButtons));
        ring_push(mouse_event(state));
        return false;
    }
    if (key.is(Key::Enter)) {
        // Press and release go in together. A second Shift+Enter within the double-click time
        // comes out as a double click. If Shift+PgDn already holds the button, the first call
        // gives the null event and the second the release.
        ring_push(mouse_event(key.state | button));
        ring_push(mouse_event(key.state & ~button));
        return false;
    }
    return true;
}

void take_key(const RawEvent& raw) {
    InputEvent event = layer().translation
                           ? ui_translate_key(raw.ascii, raw.scan, raw.state)
                           : InputEvent{EVENT_SOURCE_KEYBOARD, raw.ascii, raw.scan, raw.state};
    if (layer().translation && (event.state & kStateShift) && layer().pointer_keys &&
        !apply_pointer_keys(event)) {
        return;
    }
    ring_push(event);
}

}  // namespace

void ui_input_start(bool show_pointer) {
    InputLayer& input = layer();
    if (ui_has_mouse()) {
        gfx_mouse_start();
        input.last_buttons = 0;
        gfx_limit_pointer(kScreenRect);
        gfx_move_pointer(kScreenRect.centre());
        gfx_track_pointer(true);
        if (show_pointer) gfx_show_pointer();
    }
    gfx_events_start();
    RawEvent discarded;
    gfx_read_event(discarded);
    // These times lie 10 ticks back and, unlike the clock, lack kClockOffset. A press soon after
    // the start therefore looks about 32777 ticks away from the previous one and counts as a plain
    // press.
    input.left_pressed = input.right_pressed = static_cast<std::uint16_t>(discarded.time - kStartPressAge);
    input.pointer = gfx_pointer_position();
    input.read = input.write = 0;
}

void ui_input_stop() {
    if (ui_has_mouse()) {
        gfx_hide_pointer();
        gfx_track_pointer(false);
        gfx_mouse_stop();
    }
    gfx_events_stop();
}

void ui_input_poll() {
    InputLayer& input = layer();
    RawEvent& raw = input.raw;
    const bool arrived = gfx_read_event(raw);
    input.clock = static_cast<std::uint16_t>(raw.time + kClockOffset);
    ui_blink_step(input.clock);
    // A key carries where the pointer was when it was typed, which Shift with an arrow may have changed
    // since.
    input.pointer = arrived && raw.is_key() ? gfx_pointer_position() : raw.position;
    // Until the program takes the user's close, Esc after Esc backs it out of whatever it is doing.
    if (!arrived && ring_empty() && !input.close_taken && machine_close_requested())
        ring_push(InputEvent::of(Key::Esc));
    if (!arrived) return;
    if (raw.is_key()) {
        take_key(raw);
    } else {
        // A report with no button change pushes the null event, so ui_event_wait can return one.
        // The masks in ui_event_wait_match pass over it.
        ring_push(mouse_event(raw.state));
    }
}

void ui_input_idle() {
    machine_idle();
}

// Waiting reports are polled, not thrown away unread, so last_buttons, the press times and the
// pointer keep up with them. Moving read up to write then discards the events, posted ones
// included.
void ui_input_flush() {
    while (gfx_event_waiting()) ui_input_poll();
    layer().read = layer().write;
}

bool ui_event_pending() {
    ui_input_poll();
    return !ring_empty();
}

InputEvent ui_event_wait() {
    InputLayer& input = layer();
    while (!ui_event_pending()) ui_input_idle();
    // `last` changes here and nowhere else; ui_event_last, ui_wait_double_click and
    // ui_event_in_dialog rely on it.
    input.last = input.ring[input.read];
    input.read = next_slot(input.read);
    return input.last;
}

std::optional<InputEvent> ui_event_next() {
    if (ui_event_pending()) return ui_event_wait();
    ui_input_idle();
    return std::nullopt;
}

InputEvent ui_event_last() {
    return layer().last;
}

InputEvent ui_event_wait_match(int source_mask, int kind_mask) {
    while (true) {
        const InputEvent event = ui_event_wait();
        if ((event.source & source_mask) != 0 && (event.kind & kind_mask) != 0) return event;
    }
}

void ui_wait_mouse_press() {
    while (!ui_event_wait().is_press()) {
    }
}

bool ui_wait_double_click() {
    if (!ui_event_last().is_press()) ui_wait_mouse_press();
    // The deadline tick itself still counts: a start at 1000 with a limit of 6 runs through 1006.
    // Other events that come meanwhile are taken and lost.
    const std::uint32_t deadline = sys_ticks() + static_cast<std::uint32_t>(layer().double_click_ticks);
    while (sys_ticks() <= deadline) {
        if (ui_event_pending()) {
            if (ui_event_wait().is_double_click()) return true;
        } else {
            ui_input_idle();
        }
    }
    return false;
}

void ui_event_post(const InputEvent& event) {
    ring_push(event);
}

InputEvent ui_event_peek() {
    return ui_event_pending() ? layer().ring[layer().read] : InputEvent{};
}

unsigned ui_event_shift_state() {
    return ui_event_pending() ? layer().ring[layer().read].state : layer().raw.state;
}

std::uint16_t ui_event_clock(Poll poll) {
    if (poll == Poll::First) ui_input_poll();
    return layer().clock;
}

bool ui_clock_passed(std::uint16_t now, std::uint16_t deadline) {
    // The signed difference copes with the wrap: now 5 and deadline 0xFFFE give 7, passed, while
    // the reverse gives -7, not yet. It holds for deadlines up to 32767 ticks ahead.
    return static_cast<std::int16_t>(now - deadline) >= 0;
}

UiPoint ui_pointer_pos(Poll poll) {
    if (poll == Poll::First) ui_input_poll();
    return layer().pointer;
}

int ui_pointer_x() {
    return layer().pointer.x;
}

int ui_pointer_y() {
    return layer().pointer.y;
}

void ui_pointer_move(UiPoint to) {
    gfx_move_pointer(to);
    layer().pointer = gfx_pointer_position();
}

void ui_set_double_click_time(int ticks) {
    layer().double_click_ticks = ticks;
}

void ui_set_pointer_keys(bool on) {
    layer().pointer_keys = on;
}

void ui_set_key_translation(bool on) {
    layer().translation = on;
}

bool ui_close_take() {
    if (!machine_close_requested()) return false;
    // Stops ui_input_poll from feeding Esc for this close.
    layer().close_taken = true;
    return true;
}

void ui_close_withdraw() {
    machine_withdraw_close();
    layer().close_taken = false;
}

bool ui_event_in_dialog(const UiRect& dialog) {
    // Combines the last event taken with the pointer of the latest poll, so call it after taking
    // an event and before polling further.
    return !ui_event_last().is(Key::Esc) && dialog.contains(layer().pointer);
}

}  // namespace kestrel
