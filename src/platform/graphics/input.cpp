/*
 * Keeps the event queue, the shift and button state and the pointer in the shared InputState. The
 * posting functions turn keys and buttons into events that carry the state word, pointer position
 * and time of that moment, and the reading functions take them out in order. Pointer movements
 * change the position without queueing anything. Changes to the pointer also raise the screen
 * version, since it is part of what is displayed.
 */
#include "platform/graphics/input.h"

#include "platform/graphics/outside.h"
#include "platform/graphics/shared_state.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

// The time keeps the low 16 bits of the tick count, so it wraps about once an hour.
RawEvent present_state() {
    const InputState& input = input_state();
    return {.state = static_cast<uint16_t>(input.shift_flags | input.buttons),
            .position = gfx_pointer_position(),
            .time = static_cast<uint16_t>(sys_ticks())};
}

// The counters run freely and are reduced only to find a slot: with 300 posted and 44 taken the
// queue is full, and slot 300 % 256 = 44 is the one still unread. The unsigned difference stays
// right when a counter wraps. The event is stored before the counter rises, so the reader does not
// see a slot that is still being filled.
bool post(const RawEvent& event) {
    InputState& input = input_state();
    if (input.events_posted - input.events_taken >= InputState::kQueueLength) return false;
    input.queue[input.events_posted % InputState::kQueueLength] = event;
    ++input.events_posted;
    return true;
}

// Call it only while an event is waiting. The reference points into the queue, so copy the event
// before raising events_taken, which frees the slot for the writer.
const RawEvent& next_event() {
    const InputState& input = input_state();
    return input.queue[input.events_taken % InputState::kQueueLength];
}

void set_pointer_hides(int count) {
    input_state().pointer_hides = count;
    screen_changed();
}

}  // namespace

void gfx_events_start() {
    input_state().queue_buttons = true;
}

void gfx_events_stop() {
    input_state().queue_buttons = false;
}

bool gfx_event_waiting() {
    return input_state().events_posted != input_state().events_taken;
}

bool gfx_read_event(RawEvent& event) {
    if (!gfx_event_waiting()) {
        event = present_state();
        return false;
    }
    event = next_event();
    ++input_state().events_taken;
    return true;
}

// Events in front of the key are dropped for good, but the key itself stays queued until
// gfx_take_key counts it as taken.
std::optional<RawEvent> gfx_peek_key() {
    for (; gfx_event_waiting(); ++input_state().events_taken) {
        if (next_event().is_key()) return next_event();
    }
    return std::nullopt;
}

std::optional<RawEvent> gfx_take_key() {
    const auto key = gfx_peek_key();
    if (key) ++input_state().events_taken;
    return key;
}

void gfx_mouse_start() {
    gfx_limit_pointer(kScreenRect);
    gfx_set_pointer_shape(PointerShape::Arrow);
    gfx_track_pointer(true);
    set_pointer_hides(1);
}

void gfx_mouse_stop() {
    gfx_track_pointer(false);
}

void gfx_show_pointer() {
    // Stopping at 0 keeps surplus calls from cancelling a later hide.
    set_pointer_hides(std::max(0, input_state().pointer_hides - 1));
}

void gfx_hide_pointer() {
    set_pointer_hides(input_state().pointer_hides + 1);
}

void gfx_move_pointer(Point to) {
    InputState& input = input_state();
    to = input.limits.nearest(to);
    // An unmoved pointer leaves the screen version alone, which spares a needless redisplay.
    if (to == gfx_pointer_position()) return;
    input.x = to.x;
    input.y = to.y;
    screen_changed();
}

Point gfx_pointer_position() {
    return {input_state().x, input_state().y};
}

void gfx_hold_buttons(uint16_t buttons) {
    input_state().buttons = buttons & kStateButtons;
}

void gfx_limit_pointer(const Rect& limits) {
    input_state().limits = limits;
    // Moving the pointer to where it already is pulls it inside the new limits, so these must be
    // stored first.
    gfx_move_pointer(gfx_pointer_position());
}

void gfx_track_pointer(bool on) {
    input_state().pointer_tracks = on;
    screen_changed();
}

void gfx_set_pointer_shape(PointerShape shape) {
    input_state().pointer_shape = shape;
    screen_changed();
}

// The Insert bit is no key that is held but a toggle that the keyboard keeps, so the held keys leave it be.
void gfx_post_shift_flags(uint8_t flags) {
    InputState& input = input_state();
    input.shift_flags = static_cast<uint16_t>((flags & ~kStateInsert) | (input.shift_flags & kStateInsert));
}

bool gfx_post_key(const KeyStroke& stroke) {
    RawEvent event = present_state();
    // The stroke's own modifiers count for this event alone and are not kept in the shared flags.
    event.state |= stroke.modifiers;
    const RawEvent key = key_translate(stroke, event.state);
    // Ins flips the toggle, unless the pad types a digit or Ctrl or Alt makes it another key; the key's own
    // event already reads the new state.
    const bool is_insert = key.scan == scan::kInsert && (key.ascii == 0 || key.ascii == kExtendedKeyAscii);
    if (is_insert) {
        input_state().shift_flags ^= kStateInsert;
        event.state ^= kStateInsert;
    }
    event.ascii = key.ascii;
    event.scan = key.scan;
    // A stroke that types nothing counts as a success but is not queued, since with both codes 0
    // it would read as a button change.
    return !event.is_key() || post(event);
}

bool gfx_post_button(uint16_t button, bool down) {
    InputState& input = input_state();
    const uint16_t before = input.buttons;
    // Pressing 0x400 while 0x100 is held gives 0x500. The new state is stored before
    // present_state() runs, so the event shows the buttons after the change. Repeating a state
    // queues nothing.
    input.buttons = (down ? before | button : before & ~button) & kStateButtons;
    return input.buttons == before || !input.queue_buttons || post(present_state());
}

void gfx_post_motion(int dx, int dy) {
    const Point from = gfx_pointer_position();
    gfx_move_pointer({from.x + dx, from.y + dy});
}

void gfx_post_position(Point to) {
    gfx_move_pointer(to);
}

}  // namespace kestrel
