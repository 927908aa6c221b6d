// Images: rectangles of the port's picture kept in memory, plane after plane, row after row.
#pragma once

#include <cstddef>

#include "base/bytes.h"
#include "platform/graphics/geometry.h"

namespace kestrel {

// Plane n holds bit n of each colour, leftmost pixel in bit 7.
struct ImageHeader {
    LeI16 width;
    LeI16 height;
    LeI16 alignment;  // always 0
    LeI16 row_bytes;
    uint8_t bits_per_pixel;
    uint8_t planes;
};
static_assert(sizeof(ImageHeader) == 10);

constexpr int gfx_image_row_bytes(int width, int bits_per_pixel = 1) {
    return (bits_per_pixel * (width - 2) + 16) / 8;
}

// Header included.
std::size_t gfx_image_size(const Rect& rect);

// False when the buffer is too small. Pixels outside the picture read as colour 0.
bool gfx_read_image(const Rect& rect, ByteSpan image);

// Draws in the port's raster mode; Overlay leaves out the pixels of the port's back colour.
// False, with nothing drawn, unless the bytes are a whole four-plane image.
bool gfx_write_image(Point top_left, ByteView image);

}  // namespace kestrel
