#include "tools/wavslurp/wav_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/board/sound/sound.h"

namespace kestrel {
namespace {

struct Format {
    uint16_t coding = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t block_align = 0;
    uint32_t bits = 0;
    ByteView extra;  // what follows the first 16 bytes of the chunk
};

// The extra format bytes of Microsoft ADPCM, followed by the pairs of predictor coefficients.
struct MsAdpcmExtension {
    LeU16 extension_size;
    LeU16 samples_per_block;
    LeU16 coefficient_count;
};
static_assert(sizeof(MsAdpcmExtension) == 6);

struct MsAdpcmCoefficients {
    LeI16 first;
    LeI16 second;
};
static_assert(sizeof(MsAdpcmCoefficients) == 4);

// What starts each channel's part of an IMA ADPCM block.
struct ImaChannelHeader {
    LeI16 first_sample;
    uint8_t step_index;
    uint8_t reserved;
};
static_assert(sizeof(ImaChannelHeader) == 4);

uint32_t le(ByteView bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

int16_t le16(ByteView bytes, std::size_t at) {
    return static_cast<int16_t>(le(bytes, at, 2));
}

int16_t clamp16(int32_t value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// Interleaved samples of all channels; false when the data cannot be what the format says.
using Decoded = std::vector<int16_t>;

bool decode_pcm(const Format& f, ByteView data, Decoded& out) {
    if (f.bits < 8 || f.bits > 32) return false;
    const std::size_t size = (f.bits + 7) / 8;
    for (std::size_t at = 0; at + size <= data.size(); at += size) {
        // The top sixteen bits of a wider sample; 8-bit samples are unsigned.
        out.push_back(size == 1 ? static_cast<int16_t>((data[at] - 128) * 256) : le16(data, at + size - 2));
    }
    return true;
}

bool decode_float(const Format& f, ByteView data, Decoded& out) {
    if (f.bits != 32 && f.bits != 64) return false;
    const std::size_t size = f.bits / 8;
    for (std::size_t at = 0; at + size <= data.size(); at += size) {
        double value = 0;
        if (size == 4) {
            const uint32_t raw = le(data, at, 4);
            float single = 0;
            std::memcpy(&single, &raw, 4);
            value = single;
        } else {
            const uint64_t raw = le(data, at, 4) | static_cast<uint64_t>(le(data, at + 4, 4)) << 32;
            std::memcpy(&value, &raw, 8);
        }
        if (std::isnan(value)) value = 0;
        out.push_back(clamp16(static_cast<int32_t>(std::lrint(std::clamp(value, -1.0, 1.0) * 32768.0))));
    }
    return true;
}

int16_t a_law(uint8_t code) {
    code ^= 0x55;
    int32_t value = (code & 0x0F) << 4;
    const int segment = (code & 0x70) >> 4;
    value += segment == 0 ? 8 : 0x108;
    if (segment > 1) value <<= segment - 1;
    return static_cast<int16_t>((code & 0x80) != 0 ? value : -value);
}

bool decode_companded(const Format& f, ByteView data, Decoded& out) {
    if (f.bits != 8) return false;
    for (uint8_t code : data)
        out.push_back(f.coding == static_cast<uint16_t>(WavCoding::ALaw) ? a_law(code) : mu_law_decode(code));
    return true;
}

constexpr std::array<int16_t, 89> kImaSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 8> kImaIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kImaLastStep = static_cast<int>(kImaSteps.size()) - 1;

struct ImaChannel {
    int32_t predictor = 0;
    int index = 0;

    int16_t next(uint8_t nibble) {
        const int32_t step = kImaSteps[static_cast<std::size_t>(index)];
        const int32_t difference = ((2 * (nibble & 7) + 1) * step) >> 3;
        predictor = clamp16((nibble & 8) != 0 ? predictor - difference : predictor + difference);
        index = std::clamp(index + kImaIndexSteps[nibble & 7], 0, kImaLastStep);
        return static_cast<int16_t>(predictor);
    }
};

// A block: for each channel its first sample and step index, then four bytes of each channel in turn, eight
// samples in the four, low nibble first.
bool decode_ima(const Format& f, ByteView data, Decoded& out) {
    const std::size_t channels = f.channels;
    if (f.bits != 4 || f.block_align <= 4 * channels || f.block_align % (4 * channels) != 0) return false;
    std::vector<ImaChannel> state(channels);
    std::vector<int16_t> group(8 * channels);
    for (std::size_t block = 0; block + 4 * channels <= data.size(); block += f.block_align) {
        const ByteView b = data.subspan(block, std::min<std::size_t>(f.block_align, data.size() - block));
        for (std::size_t c = 0; c < channels; ++c) {
            const ImaChannelHeader header = *read_record<ImaChannelHeader>(b, sizeof(ImaChannelHeader) * c);
            state[c].predictor = header.first_sample;
            state[c].index = std::min<int>(header.step_index, kImaLastStep);
            out.push_back(static_cast<int16_t>(state[c].predictor));
        }
        for (std::size_t at = 4 * channels; at + 4 * channels <= b.size(); at += 4 * channels) {
            for (std::size_t c = 0; c < channels; ++c) {
                for (std::size_t i = 0; i < 4; ++i) {
                    const uint8_t byte = b[at + 4 * c + i];
                    group[(2 * i) * channels + c] = state[c].next(byte & 0x0F);
                    group[(2 * i + 1) * channels + c] = state[c].next(byte >> 4);
                }
            }
            out.insert(out.end(), group.begin(), group.end());
        }
    }
    return true;
}

constexpr std::array<int32_t, 16> kMsAdaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                                   768, 614, 512, 409, 307, 230, 230, 230};

struct MsChannel {
    int32_t coefficient1 = 0;
    int32_t coefficient2 = 0;
    int32_t delta = 0;
    int32_t sample1 = 0;
    int32_t sample2 = 0;

    int16_t next(uint8_t nibble) {
        const int32_t signed_nibble = (nibble & 8) != 0 ? nibble - 16 : nibble;
        const int32_t predicted = (sample1 * coefficient1 + sample2 * coefficient2) >> 8;
        sample2 = sample1;
        sample1 = clamp16(predicted + signed_nibble * delta);
        delta = std::max<int32_t>(16, (kMsAdaptation[nibble] * delta) >> 8);
        return static_cast<int16_t>(sample1);
    }
};

// The extra format bytes hold the samples of a block and the predictor coefficients. A block starts with
// each channel's predictor, delta and two samples, the older first; then nibbles, high first, channel by
// channel.
bool decode_ms_adpcm(const Format& f, ByteView data, Decoded& out) {
    const std::size_t channels = f.channels;
    const std::optional<MsAdpcmExtension> extension = read_record<MsAdpcmExtension>(f.extra);
    if (f.bits != 4 || !extension || f.block_align < 7 * channels) return false;
    const std::size_t per_block = extension->samples_per_block;
    const std::size_t coefficients = extension->coefficient_count;
    if (coefficients == 0 ||
        f.extra.size() < sizeof(MsAdpcmExtension) + sizeof(MsAdpcmCoefficients) * coefficients ||
        per_block < 2)
        return false;
    std::vector<MsChannel> state(channels);
    for (std::size_t block = 0; block + 7 * channels <= data.size(); block += f.block_align) {
        const ByteView b = data.subspan(block, std::min<std::size_t>(f.block_align, data.size() - block));
        for (std::size_t c = 0; c < channels; ++c) {
            const std::size_t predictor = b[c];
            if (predictor >= coefficients) return false;
            const MsAdpcmCoefficients pair = *read_record<MsAdpcmCoefficients>(
                f.extra, sizeof(MsAdpcmExtension) + sizeof(MsAdpcmCoefficients) * predictor);
            state[c].coefficient1 = pair.first;
            state[c].coefficient2 = pair.second;
            state[c].delta = le16(b, channels + 2 * c);
            state[c].sample1 = le16(b, 3 * channels + 2 * c);
            state[c].sample2 = le16(b, 5 * channels + 2 * c);
        }
        for (std::size_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample2));
        for (std::size_t c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample1));
        const std::size_t nibbles = std::min((per_block - 2) * channels, (b.size() - 7 * channels) * 2);
        for (std::size_t n = 0; n < nibbles; ++n) {
            const uint8_t byte = b[7 * channels + n / 2];
            out.push_back(state[n % channels].next(n % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
    }
    return true;
}

WavSound decode(const Format& f, ByteView data) {
    WavSound sound{.status = WavStatus::Damaged, .coding = f.coding, .rate = f.rate};
    Decoded decoded;
    bool read = false;
    switch (static_cast<WavCoding>(f.coding)) {
        case WavCoding::Pcm: read = decode_pcm(f, data, decoded); break;
        case WavCoding::Float: read = decode_float(f, data, decoded); break;
        case WavCoding::ALaw:
        case WavCoding::MuLaw: read = decode_companded(f, data, decoded); break;
        case WavCoding::ImaAdpcm: read = decode_ima(f, data, decoded); break;
        case WavCoding::MicrosoftAdpcm: read = decode_ms_adpcm(f, data, decoded); break;
        default: sound.status = WavStatus::Unsupported; return sound;
    }
    if (!read) return sound;
    for (std::size_t at = 0; at + f.channels <= decoded.size(); at += f.channels) {
        int32_t sum = 0;
        for (std::size_t c = 0; c < f.channels; ++c) sum += decoded[at + c];
        sound.samples.push_back(static_cast<int16_t>(sum / static_cast<int32_t>(f.channels)));
    }
    sound.status = WavStatus::Read;
    return sound;
}

}  // namespace

WavSound wav_read(ByteView file) {
    const WavLayout layout = wav_layout(file);
    if (layout.shape == WavShape::NotWav) return {};
    if (layout.shape == WavShape::Damaged)
        return {.status = WavStatus::Damaged,
                .coding = layout.format ? layout.format->coding.get() : uint16_t{0}};
    const WavFormat& format = *layout.format;
    return decode({.coding = format.coding,
                   .channels = format.channels,
                   .rate = format.sample_rate,
                   .block_align = format.block_align,
                   .bits = format.bits,
                   .extra = layout.extra},
                  file.subspan(layout.data_at, layout.data_size));
}

}  // namespace kestrel
