// Sound as the board stores and mixes it: 8-bit mu-law at 22,050 Hz, in one block a frame. These are pure
// functions that need no board and may run on any thread.
#pragma once

#include <cstdint>
#include <span>

#include "base/bytes.h"

namespace kestrel {

constexpr int kSoundRate = 22050;
constexpr int kSoundChannels = 6;
constexpr uint8_t kMuLawSilence = 0xFF;
constexpr int kUnityGain = 256;

// 735 at 30 frames a second, 882 at 25. A sample is a byte.
constexpr int sound_block_size(int frame_rate) {
    return kSoundRate / frame_rate;
}

uint8_t mu_law_encode(int16_t sample);
int16_t mu_law_decode(uint8_t code);
Bytes mu_law_encode(std::span<const int16_t> samples);

// One channel's part in a mix.
struct SoundVoice {
    ByteView block;
    int left_gain = 0;
    int right_gain = 0;
};

// Sums the voices into pairs of left and right samples, with saturation. Past its block's end a voice is
// silent.
void sound_mix(std::span<const SoundVoice> voices, std::span<int16_t> stereo);

}  // namespace kestrel
