// A WAV file of PCM samples, written as the sound is mixed, and the running totals that give each frame its
// share of output samples.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/dos/file.h"

namespace kestrel {

// The file takes the place of an earlier one only when finish() succeeds.
class WavWriter {
public:
    bool create(std::string_view path, bool mono, int bits, int rate);
    [[nodiscard]] bool append(std::span<const int16_t> left, std::span<const int16_t> right);
    [[nodiscard]] bool finish();

private:
    std::optional<DosFile> file_;
    bool mono_ = false;
    int bits_ = 16;
    int rate_ = 0;
    uint32_t data_size_ = 0;
    Bytes buffer_;
};

// Frame f of a programme at `fps` has the output samples from f x rate / fps up to the next frame's start,
// so that the sound never drifts from the pictures. They are taken from the frame's own samples.
void bake_frame_samples(std::span<const int16_t> frame_samples, int64_t frame, int to_rate, int fps,
                        std::vector<int16_t>& out);

}  // namespace kestrel
