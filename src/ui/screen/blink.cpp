/*
 * Blinks rectangles by inverting them, twice being the same as not at all. They form a stack with
 * one shared due time, which the input poll checks through ui_blink_step.
 */
#include "ui/screen/blink.h"

#include <vector>

#include "platform/machine/state.h"
#include "ui/draw/paint.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

constexpr std::size_t kMostBlinking = 4;
constexpr std::uint16_t kBlinkTicks = 5;

struct Blinking {
    UiRect rect{};
    // Tells whether one more inversion is needed to restore the screen on removal.
    bool inverted = false;
};

struct BlinkState {
    std::vector<Blinking> rects;
    std::uint16_t next = 0;
};

BlinkState& state() {
    return machine_local<BlinkState>();
}

}  // namespace

void ui_blink_add(const UiRect& rect) {
    BlinkState& blink = state();
    // With four held, a further rectangle is neither drawn nor stored.
    if (blink.rects.size() >= kMostBlinking) return;
    ui_invert_rect(rect);
    blink.rects.push_back({rect, true});
    // Only the first rectangle starts the timer; later ones join the running beat.
    if (blink.rects.size() == 1)
        blink.next = static_cast<std::uint16_t>(ui_event_clock(Poll::No) + kBlinkTicks);
}

void ui_blink_remove() {
    BlinkState& blink = state();
    if (blink.rects.empty()) return;
    if (blink.rects.back().inverted) ui_invert_rect(blink.rects.back().rect);
    blink.rects.pop_back();
}

void ui_blink_toggle() {
    for (Blinking& blinking : state().rects) {
        ui_invert_rect(blinking.rect);
        blinking.inverted = !blinking.inverted;
    }
}

void ui_blink_step(std::uint16_t clock) {
    BlinkState& blink = state();
    if (blink.rects.empty() || !ui_clock_passed(clock, blink.next)) return;
    ui_blink_toggle();
    // The sum wraps at 16 bits: 65533 gives 2.
    blink.next = static_cast<std::uint16_t>(clock + kBlinkTicks);
}

}  // namespace kestrel
