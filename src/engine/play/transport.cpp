/*
 * Holds the live state of play, its frame, speed and end, and changes it by keys, buttons and the
 * pointer. The play loop calls take_input between frames; what it changes decides through
 * can_move, check_limits and the speed whether the loop goes on, waits or ends. The gauge, the
 * pointer and the shuttle strip are kept in step with the speed. Under deck control, input can do
 * no more than end play.
 */
#include "engine/play/transport.h"

#include <utility>

#include "engine/frame/shuttle_strip.h"
#include "engine/play/jumps.h"
#include "engine/sound/audio_output.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

bool under_deck_control() {
    return rtv_request().mode == PlayMode::DeckControl;
}

bool is_quit_key(const InputEvent& key) {
    return key.is(Key::Esc) || key.is(Key::PageDown) || key.is_char('Q') || key.is_char('q');
}

std::optional<int> speed_of(const InputEvent& key) {
    if (key.is(Key::Right)) return kStepForward;
    if (key.is(Key::Left)) return kStepBack;
    return key.is_char() ? speed_of_key(key.code) : std::nullopt;
}

}  // namespace

Transport& rtv_transport() {
    return machine_local<Transport>();
}

void Transport::start(uint32_t frame, int speed) {
    frame_ = frame;
    speed_ = speed;
    position_.set(frame);
    ended_ = false;
}

// A key that is held down must not queue up ahead of the picture.
InputEvent Transport::last_waiting_key(InputEvent key) const {
    // A quit key stops the search, so that a later key cannot replace it. Waiting events that are
    // not keys are dropped on the way.
    while (!is_quit_key(key) && event_pending()) {
        const InputEvent next = input.take();
        if (next.is_keyboard()) key = next;
    }
    return key;
}

// Reading clears the mark, so one reposition discards the composed frame once.
bool Transport::take_disturbance() {
    return std::exchange(disturbed_, false);
}

void Transport::finish_jump() {
    if (speed_ == kShowOnce) speed_ = 0;
}

bool Transport::can_move() const {
    // A jump's frame still has to be shown, even when it lies on a limit.
    if (speed_ == kShowOnce) return true;
    return speed_ > 0 ? frame_ < limits().last : speed_ < 0 && frame_ > limits().first;
}

void Transport::check_limits() {
    if (speed_ == 0 || can_move()) return;
    if (speed_ < 0 ? rtv_request().ends_at_in_limit : rtv_request().ends_at_out_limit) {
        ended_ = true;
    } else {
        stand_still();
    }
}

void Transport::stand_still() {
    speed_ = 0;
    speed_to_pointer();
}

void Transport::draw_shuttle() const {
    rtv_draw_shuttle_overlay(speed_, gauge_x_);
}

void Transport::speed_to_pointer() {
    // Stored before the pointer moves, so that follow_pointer does not take this move for a change
    // of gauge step.
    gauge_x_ = gauge_of_speed(speed_);
    if (input.move_pointer) input.move_pointer({gauge_x_, input.pointer ? input.pointer().y : 0});
}

void Transport::take_input() {
    // The pointer is followed when no event waits, so a key or button goes first.
    if (!event_pending()) return follow_pointer();
    const InputEvent event = input.take();
    if (event.is_keyboard()) {
        on_key(last_waiting_key(event));
    } else if (event.is_press()) {
        on_button(event);
    }
}

void Transport::on_key(const InputEvent& key) {
    if (is_quit_key(key) || (under_deck_control() && key.is_char(' '))) ended_ = true;
    if (ended_ || under_deck_control()) return;

    if (const auto speed = speed_of(key)) {
        speed_ = *speed;
    } else if (const auto target = rtv_jump_target(key, frame_)) {
        // An edit can lie outside the part being played, so the target is brought within the
        // limits.
        frame_ = std::min(std::max(*target, limits().first), limits().last);
        speed_ = kShowOnce;
        rtv_audio_reset();
    } else if (key.is_char('R') || key.is_char('r')) {
        reposition();
    }
    speed_to_pointer();
    // Restarts the cadence from the frame that shows, and makes a single step due again, even when
    // the same step key is repeated.
    position_.set(frame_);
    // Comes before the drawing, since it may stop play and so change the speed to be shown.
    check_limits();
    draw_shuttle();
}

void Transport::on_button(const InputEvent& press) {
    if (under_deck_control() || press.is_press(kStateRightButton)) {
        ended_ = true;
        return;
    }
    if (press.is_press(kStateMiddleButton)) reposition();
    stand_still();
    draw_shuttle();
}

void Transport::follow_pointer() {
    if (under_deck_control() || !input.pointer) return;
    const int x = std::clamp(input.pointer().x, 0, kGaugeWidth - 1);
    const int speed = speed_at_gauge(x);
    // A step code puts the pointer at the centre, which reads as speed 0; without the second test
    // the resting pointer would cancel the step.
    if (speed != speed_ && (speed != 0 || !is_step_code(speed_))) {
        speed_ = speed;
        position_.set(frame_);
    }
    // Redraws when the pointer enters another step of the gauge: from x 300 to 303 nothing
    // happens, and at 304 the marker moves.
    if (std::exchange(gauge_x_, x) / kGaugeStep != x / kGaugeStep) {
        check_limits();
        draw_shuttle();
    }
}

void Transport::reposition() {
    speed_ = 0;
    rtv_audio_reset();
    if (!hooks.reposition) return;
    // The streams must be idle before the hook runs, as it may move what they read from.
    for (int stream = 0; stream < kPlayStreams; ++stream) rtv_stream_wait_idle(stream);
    hooks.reposition(frame_);
    disturbed_ = true;
}

}  // namespace kestrel
