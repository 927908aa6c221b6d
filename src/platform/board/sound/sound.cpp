/*
 * Converts between 16-bit samples and mu-law codes, and mixes voices into interleaved stereo.
 * Decoding is a lookup in a table built at compile time, which the mixer also reads directly;
 * encoding works out each code from the highest set bit. No state is kept between calls.
 */
#include "platform/board/sound/sound.h"

#include <cstdlib>

namespace kestrel {
namespace {

// ITU-T G.711: a sign, three bits of segment and four of step, all inverted.
constexpr int kBias = 0x84;
// With the bias added this is 32767, 15 bits wide, so the segment stays within 7 and can't spill
// into the sign bit.
constexpr int kLargestMagnitude = 32635;
constexpr int kSignBit = 0x80;

constexpr std::array<int16_t, 256> kDecoded = [] {
    std::array<int16_t, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const int bits = ~code & 0xFF;
        const int magnitude = ((((bits & 0x0F) << 3) + kBias) << (bits >> 4 & 7)) - kBias;
        table[code] = static_cast<int16_t>((bits & kSignBit) != 0 ? -magnitude : magnitude);
    }
    return table;
}();

int16_t saturated(int64_t scaled) {
    return static_cast<int16_t>(std::clamp<int64_t>(scaled / kUnityGain, INT16_MIN, INT16_MAX));
}

}  // namespace

uint8_t mu_law_encode(int16_t sample) {
    // A sample of 1000 becomes 1132, 11 bits wide: segment 3, step 1, code 0xCE, which decodes to
    // 988.
    const auto biased = static_cast<unsigned>(std::min(std::abs(sample), kLargestMagnitude) + kBias);
    const int segment = static_cast<int>(std::bit_width(biased)) - 8;
    const int step = static_cast<int>(biased >> (segment + 3)) & 0x0F;
    return static_cast<uint8_t>(~((sample < 0 ? kSignBit : 0) | segment << 4 | step));
}

int16_t mu_law_decode(uint8_t code) {
    return kDecoded[code];
}

Bytes mu_law_encode(std::span<const int16_t> samples) {
    Bytes codes(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) codes[i] = mu_law_encode(samples[i]);
    return codes;
}

void sound_mix(std::span<const SoundVoice> voices, std::span<int16_t> stereo) {
    for (std::size_t i = 0; i < stereo.size() / 2; ++i) {
        int64_t left = 0;
        int64_t right = 0;
        for (const SoundVoice& voice : voices) {
            const int64_t sample = i < voice.block.size() ? kDecoded[voice.block[i]] : 0;
            left += sample * voice.left_gain;
            right += sample * voice.right_gain;
        }
        // Only the finished sum is clamped, so voices of opposite sign can cancel first.
        stereo[2 * i] = saturated(left);
        stereo[2 * i + 1] = saturated(right);
    }
}

}  // namespace kestrel
