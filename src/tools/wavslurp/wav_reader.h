// The sound of a RIFF WAVE file, made mono. Read are PCM of 8 to 32 bits, IEEE float, A-law, mu-law and
// IMA and Microsoft ADPCM, also inside the extensible header; any other coding is named and refused.
#pragma once

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "tools/common/wav_layout.h"

namespace kestrel {

enum class WavStatus { Read, NotWav, Damaged, Unsupported };

struct WavSound {
    WavStatus status = WavStatus::NotWav;
    uint16_t coding = 0;           // the format tag, also of a coding that is refused
    std::vector<int16_t> samples;  // the channels' mean
    uint32_t rate = 0;
};

WavSound wav_read(ByteView file);

}  // namespace kestrel
