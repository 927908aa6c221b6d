// Pictures from image files, fitted to the screen like those of a tape. Using this links FFmpeg's libraries.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

struct StillPicture {
    Picture picture;
    // One value for each luminance sample: 0 is clear, 255 solid. The margins round a fitted picture are
    // clear.
    std::vector<std::uint8_t> opacity;
};

// The contents of a PNG, JPEG or Targa file. Nothing when they are none of those, or damaged.
std::optional<StillPicture> deck_decode_still(ByteView file);

}  // namespace kestrel
