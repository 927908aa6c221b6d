// The polled input layer: a ring of translated keyboard and mouse events, the pointer and the input clock.
// Polling never waits, so a loop that finds nothing to do must call ui_input_idle to let time pass.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/geometry.h"
#include "ui/input/event.h"

namespace kestrel {

// Starts the mouse, with the pointer in the middle of the screen, and empties the ring.
void ui_input_start(bool show_pointer = true);
void ui_input_stop();

// Moves at most one raw event into the ring and refreshes the pointer position and the clock.
void ui_input_poll();
// Lets one video field pass.
void ui_input_idle();
// Drops all waiting input.
void ui_input_flush();

// Polls, then tells whether an event waits.
bool ui_event_pending();
// Takes the next event, waiting for one if need be.
InputEvent ui_event_wait();
// One pass of a modal loop: the next event if one waits, else nothing after a field's wait.
std::optional<InputEvent> ui_event_next();
// The event taken last.
InputEvent ui_event_last();
InputEvent ui_event_wait_match(int source_mask, int kind_mask);
void ui_wait_mouse_press();
// Whether the press taken last (or else the next one) turns into a double click.
bool ui_wait_double_click();
// Hands an event on to whoever takes one next.
void ui_event_post(const InputEvent& event);

// Polls, then gives the next event without taking it; all zeros when none waits.
InputEvent ui_event_peek();
// Polls, then gives the next event's state, or else the keyboard's and the buttons' present state.
unsigned ui_event_shift_state();

enum class Poll { No, First };

// In ticks of about 1/18 s. It wraps: compare times with ui_clock_passed.
std::uint16_t ui_event_clock(Poll poll = Poll::First);
bool ui_clock_passed(std::uint16_t now, std::uint16_t deadline);

// The pointer at the last poll.
UiPoint ui_pointer_pos(Poll poll = Poll::No);
int ui_pointer_x();
int ui_pointer_y();
void ui_pointer_move(UiPoint to);

void ui_set_double_click_time(int ticks);
// Shift with the arrows moves the pointer, Shift+Enter clicks, Shift+PgDn and Shift+PgUp press and release.
void ui_set_pointer_keys(bool on);
void ui_set_key_translation(bool on);

// A close of the window reaches the program as Esc after Esc, each when no other input waits, until the
// program takes it here where it would leave: true when the user has closed the window. From then on the
// program leaves as its own Exit would, asking what it must; when the user there chooses to stay, it
// withdraws the close.
bool ui_close_take();
void ui_close_withdraw();

// False after Esc, or with the pointer outside `dialog`: the two ways in which a dialog is dismissed.
bool ui_event_in_dialog(const UiRect& dialog);

}  // namespace kestrel
