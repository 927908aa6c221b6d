// The icon-set file. After the header come, for each plane and each pixel row, the rows of all images side
// by side.
#pragma once

#include <array>
#include <cstddef>

#include "base/bytes.h"

namespace kestrel {

struct IssHeader {
    LeU16 magic;
    LeU16 image_count;
    LeU16 width;
    LeU16 height;
    LeU16 image_row_bytes;
    LeU16 file_row_bytes;
    uint8_t planes;
    uint8_t bits_per_pixel;
    uint8_t unused;
    uint8_t flags;
    std::array<uint8_t, 8> reserved;
};
static_assert(sizeof(IssHeader) == 24 && offsetof(IssHeader, planes) == 12 &&
              offsetof(IssHeader, flags) == 15);

inline constexpr uint16_t kIssMagic = 0x5349;  // "IS"
inline constexpr uint8_t kIssRunLengthCoded = 0x80;

// A run's control byte: a count of literal bytes, or with kIssRepeat a count of repeats of the next byte.
inline constexpr uint8_t kIssRepeat = 0x80;
inline constexpr uint8_t kIssRunCount = 0x7F;

}  // namespace kestrel
