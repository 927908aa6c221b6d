// A WAV file of PCM samples, and the running totals that give each frame its share of output samples.
#pragma once

#include <cstdint>
#include <vector>

#include "base/bytes.h"

namespace kestrel {

// Interleaved from two buses (one when mono) at `rate`, 8-bit unsigned or 16-bit signed.
Bytes bake_wav_bytes(const std::vector<int16_t>& left, const std::vector<int16_t>& right, bool mono, int bits,
                     int rate);

// The buses, each at `from_rate`, at `to_rate` instead. Frame f's samples run from f x rate / fps to the next
// frame's start, so that the sound never drifts from the pictures.
std::vector<int16_t> bake_resample(const std::vector<int16_t>& samples, int from_per_frame, int to_rate,
                                   int fps);

}  // namespace kestrel
