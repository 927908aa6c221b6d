// The RIFF WAVE file as the tools meet it: the records of its header, and the one reader that finds where a
// file's format and sound lie, whether the file is in memory or read a piece at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/bytes.h"

namespace kestrel {

// Codes of the format tag in the "fmt " chunk.
enum class WavCoding : uint16_t {
    Pcm = 0x0001,
    MicrosoftAdpcm = 0x0002,
    Float = 0x0003,
    ALaw = 0x0006,
    MuLaw = 0x0007,
    ImaAdpcm = 0x0011,
    Extensible = 0xFFFE,
};

struct RiffHeader {
    std::array<char, 4> riff = {'R', 'I', 'F', 'F'};
    LeU32 size;  // of what follows
    std::array<char, 4> wave = {'W', 'A', 'V', 'E'};
};
static_assert(sizeof(RiffHeader) == 12);

struct ChunkHeader {
    std::array<char, 4> id{};
    LeU32 size;  // of the body, without the padding byte that follows a body of odd size
};
static_assert(sizeof(ChunkHeader) == 8);

// The first 16 bytes of a "fmt " chunk.
struct WavFormat {
    LeU16 coding;
    LeU16 channels;
    LeU32 sample_rate;
    LeU32 byte_rate;
    LeU16 block_align;
    LeU16 bits;
};
static_assert(sizeof(WavFormat) == 16);

// What follows in the extensible form, whose channel mask names the speakers and whose sub-format starts with
// the coding.
struct WavExtension {
    LeU16 extension_size;  // of what follows this field
    LeU16 valid_bits;
    LeU32 channel_mask;
    std::array<uint8_t, 16> sub_format{};
};
static_assert(sizeof(WavExtension) == 24);

// The extensible header of a file of PCM samples, as the sound tool writes it.
struct WavHeader {
    RiffHeader riff;
    ChunkHeader format_chunk{{'f', 'm', 't', ' '}, sizeof(WavFormat) + sizeof(WavExtension)};
    WavFormat format;
    WavExtension extension;
    ChunkHeader data_chunk{{'d', 'a', 't', 'a'}, 0};
};
static_assert(offsetof(WavHeader, format_chunk) == 12);
static_assert(offsetof(WavHeader, format) == 20);
static_assert(offsetof(WavHeader, extension) == 36);
static_assert(offsetof(WavHeader, data_chunk) == 60);
static_assert(sizeof(WavHeader) == 68);

enum class WavShape {
    NotWav,   // no RIFF WAVE header
    Damaged,  // a chunk runs past the end, a format chunk is not sound, or there is no sound
    Found,
};

// Where a file's sound lies.
struct WavLayout {
    WavShape shape = WavShape::NotWav;
    // The last good format chunk before the sound, with an extensible header's own coding in `coding`;
    // nothing after a damaged one.
    std::optional<WavFormat> format;
    Bytes extra;           // the format chunk's bytes after the first 16, as far as their own count says
    uint32_t data_at = 0;  // the body of the "data" chunk
    uint32_t data_size = 0;
};

// Reads `into.size()` bytes from `position` of the file; false when it cannot.
using WavReadAt = std::function<bool(uint32_t position, ByteSpan into)>;

WavLayout wav_layout(uint32_t file_size, const WavReadAt& read_at);
WavLayout wav_layout(ByteView file);

}  // namespace kestrel
