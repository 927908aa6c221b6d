/*
 * Plays the speaker as a square wave, computed one field at a time from the divisor and switch
 * that the sys_ calls set, and mixes it with other sound.
 */
#include "platform/machine/speaker.h"

#include <vector>

#include "platform/machine/clock.h"
#include "platform/machine/internal/core.h"
#include "platform/machine/outputs.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// The timer divides its clock by kPitchDividend / pitch.
constexpr std::int64_t kTimerClock = 1'193'182;
constexpr std::int64_t kPitchDividend = 7'801'964;
constexpr int kBeepPitch = 4000;
constexpr std::int16_t kLoudness = 2500;

struct Speaker {
    std::int64_t divisor = kPitchDividend / kBeepPitch;
    bool is_on = false;
};

}  // namespace

void machine_detail::sound_speaker_field() {
    const Speaker& speaker = machine_local<Speaker>();
    if (!speaker.is_on) return;
    const std::int64_t first = machine_sample_clock();
    // Ends where the next field begins, so rounding leaves no gap: at 60 fields a second the
    // lengths alternate between 367 and 368.
    std::vector<StereoSample> wave((machine_fields() + 1) * kSpeakerRate / machine_field_rate() - first);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // Counted from sample 0, not from the field's start, so the wave runs on smoothly between
        // fields. With the beep's divisor of 1950, samples 0 to 18 are high and 19 starts the low
        // half.
        const std::int64_t half_periods =
            (first + static_cast<int>(i)) * 2 * kTimerClock / (speaker.divisor * kSpeakerRate);
        const auto level = static_cast<std::int16_t>(half_periods % 2 == 0 ? kLoudness : -kLoudness);
        wave[i] = {level, level};
    }
    mix_samples(first, wave);
}

void sys_speaker_tone(int pitch) {
    // A pitch outside this range would divide by zero, here or later through a divisor of 0; the
    // old tone stays instead.
    if (pitch > 0 && pitch <= kPitchDividend) machine_local<Speaker>().divisor = kPitchDividend / pitch;
}

void sys_speaker_on() {
    machine_local<Speaker>().is_on = true;
}

void sys_speaker_off() {
    machine_local<Speaker>().is_on = false;
}

void sys_beep() {
    sys_speaker_tone(kBeepPitch);
    sys_wait_ticks(1);
    sys_speaker_on();
    sys_wait_ticks(2);
    sys_speaker_off();
}

}  // namespace kestrel
