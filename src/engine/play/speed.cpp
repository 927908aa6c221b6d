/*
 * Converts between pointer places, keys and speeds, and turns a speed into frame steps. Speeds are
 * signed, with negative ones going back. PlayPosition carries the remainder of uneven speeds from
 * one step to the next, so that the average pace comes out right, and counts the extra fields for
 * which a slow frame stays.
 */
#include "engine/play/speed.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace kestrel {
namespace {

constexpr int kFieldsPerSecond = 2 * kNormalSpeed;

// By distance from the gauge's centre, in steps.
constexpr std::array kShuttleSpeeds = {0,  1,  2,  3,   5,   8,    10,   12,   15,   18,  20,
                                       22, 24, 26, 28,  30,  30,   30,   35,   40,   45,  50,
                                       55, 60, 60, 200, 720, 1320, 1880, 2440, 3000, 3560};
// Normal speed fills three steps of the table, distances 120 to 143, and this is their middle.
constexpr int kNormalSpeedDistance = 132;

constexpr std::string_view kForwardKeys = "1234567890";
constexpr std::string_view kReverseKeys = "!@#$%^&*()";
// Both key strings index this table, so the three must keep the same order and length: '3' gives
// 15 and '#' gives -15.
constexpr std::array kKeySpeeds = {1, 5, 15, 30, 60, 293, 733, 1467, 2933, 8800};

}  // namespace

int speed_at_gauge(int x) {
    const int step = std::clamp(x, 0, kGaugeWidth - 1) / kGaugeStep - kGaugeCentre / kGaugeStep;
    // The reverse side starts at table entry 0 too, so x 248 to 263 all mean standing still, and x
    // 0 gives step -32, entry 31, -3560.
    return step >= 0 ? kShuttleSpeeds[step] : -kShuttleSpeeds[-step - 1];
}

int gauge_of_speed(int speed) {
    const int pace = std::abs(speed);
    if (pace == 0 || is_step_code(speed)) return kGaugeCentre;
    const auto faster = std::upper_bound(kShuttleSpeeds.begin(), kShuttleSpeeds.end(), pace);
    const int steps = static_cast<int>(faster - kShuttleSpeeds.begin());
    // Aims at the middle of the step: pace 12 is entry 7, so steps is 8 and the distance 60, and x
    // 316 reads back as 12.
    const int distance = pace == kNormalSpeed ? kNormalSpeedDistance : steps * kGaugeStep - kGaugeStep / 2;
    return speed > 0 ? kGaugeCentre + distance : kGaugeCentre - distance;
}

std::optional<int> speed_of_key(int character) {
    const char key = static_cast<char>(character);
    if (const auto index = kForwardKeys.find(key); index != std::string_view::npos) return kKeySpeeds[index];
    if (const auto index = kReverseKeys.find(key); index != std::string_view::npos) return -kKeySpeeds[index];
    switch (key) {
        case 'P':
        case 'p': return kNormalSpeed;
        case ' ':
        case 'S':
        case 's': return 0;
        case 'F':
        case 'f': return kStepForward;
        case 'B':
        case 'b': return kStepBack;
        default: return std::nullopt;
    }
}

int PlayPosition::frames_to_move(int speed) {
    const int pace = std::abs(speed);
    if (pace == 0 || speed == kShowOnce) return 0;
    if (pace == kNormalSpeed || is_step_code(speed)) return 1;

    if (pace < kNormalSpeed) {
        fraction_ += kFieldsPerSecond % pace;
        const bool carry = fraction_ >= pace;
        if (carry) fraction_ -= pace;
        // The loop already gives a frame two fields, so just the rest is held. If normal speed is
        // 30, pace 8 needs 7.5 fields and holds 5 and 6 in turn, for 7 and 8 in total.
        fields_to_hold_ = kFieldsPerSecond / pace - (carry ? 1 : 2);
        return 1;
    }
    // If normal speed is 30, pace 45 moves by 1 frame and keeps 15, then moves by 2 and keeps 0.
    fraction_ += pace;
    const int frames = fraction_ / kNormalSpeed;
    fraction_ %= kNormalSpeed;
    return frames;
}

uint32_t PlayPosition::advance(int speed, PlayLimits limits) {
    const int64_t frames = frames_to_move(speed);
    // Signed 64-bit arithmetic lets a move back from near frame 0 go negative, to be clamped
    // instead of wrapping.
    const int64_t moved = position_ + (speed < 0 ? -frames : frames);
    position_ = static_cast<uint32_t>(std::min<int64_t>(std::max<int64_t>(moved, limits.first), limits.last));
    return position_;
}

uint32_t PlayPosition::look_ahead(int speed, PlayLimits limits) {
    const PlayPosition before = *this;
    const uint32_t next = advance(speed, limits);
    position_ = before.position_;
    // A faster speed gets its remainder back so that the next advance gives this same frame; a
    // slow one moves one frame whatever the remainder.
    if (std::abs(speed) > kNormalSpeed) fraction_ = before.fraction_;
    return next;
}

bool PlayPosition::hold(int speed) {
    if (speed == kStepForward || speed == kStepBack) {
        // The first call after set lets the step go ahead, and later calls hold until set makes a
        // step due again.
        const bool holds = !step_due_;
        step_due_ = false;
        return holds;
    }
    if (fields_to_hold_ <= 0) return false;
    --fields_to_hold_;
    return true;
}

}  // namespace kestrel
