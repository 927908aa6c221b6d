// The arithmetic of the live speed: how it moves the play position, and where it stands on the shuttle gauge.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/play_request.h"

namespace kestrel {

constexpr bool is_step_code(int speed) {
    return speed == kStepForward || speed == kStepBack || speed == kShowOnce;
}

// Above twice normal speed only key frames are shown.
constexpr bool is_high_speed(int speed) {
    return !is_step_code(speed) && (speed > 2 * kNormalSpeed || speed < -2 * kNormalSpeed);
}

// The gauge is the pointer's x.
constexpr int kGaugeWidth = 512;
constexpr int kGaugeCentre = kGaugeWidth / 2;
constexpr int kGaugeStep = 8;
int speed_at_gauge(int x);
int gauge_of_speed(int speed);

// The speed that a character key sets, if it sets one.
std::optional<int> speed_of_key(int character);

struct PlayLimits {
    uint32_t first = 0;
    uint32_t last = 0;
};

class PlayPosition {
public:
    void set(uint32_t frame) { *this = PlayPosition(frame); }

    // Moves on to the next frame to show.
    uint32_t advance(int speed, PlayLimits limits);
    // The frame that the next advance will give. Below normal speed this also counts as a step of the
    // cadence.
    uint32_t look_ahead(int speed, PlayLimits limits);

    // Whether the frame that shows is to stay for one more field. A single step stays until the position is
    // set.
    bool hold(int speed);

    explicit PlayPosition(uint32_t frame = 0) : position_(frame) {}

private:
    int frames_to_move(int speed);

    uint32_t position_;
    int fraction_ = 0;
    int fields_to_hold_ = 0;
    bool step_due_ = true;
};

}  // namespace kestrel
