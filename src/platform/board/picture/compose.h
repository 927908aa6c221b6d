// What the pixel processor does to pictures, as pure functions that need no board and may run on any thread.
// Where the planes of one call differ in size, the area that they share is worked on.
#pragma once

#include <span>
#include <string_view>

#include "platform/board/picture/picture.h"
#include "platform/graphics/font.h"

namespace kestrel {

void plane_fill(Plane plane, uint8_t value);
void plane_copy(ConstPlane source, Plane destination);
// Leaves the destination as it is wherever the source holds `key`.
void plane_copy_keyed(ConstPlane source, Plane destination, uint8_t key);
// Done twice, this restores the plane.
void plane_invert(Plane plane);
// Fits the source to the destination: by averaging when it shrinks, by repeating samples when it grows.
void plane_scale(ConstPlane source, Plane destination);

// Level 0 gives `a` and 255 gives `b`.
void plane_mix(ConstPlane a, ConstPlane b, Plane destination, uint8_t level);

// The values of a wipe's mask. Black, in any of the three planes, also shows B; all else shows A.
constexpr uint8_t kMaskShowsB = 16;
constexpr uint8_t kMaskShowsA = 231;
void plane_merge(ConstPlane a, ConstPlane b, ConstPlane mask, Plane destination);

struct Vertex {
    int x = 0;
    int y = 0;
};
// Fills each row between the outline's outermost crossings, the outline included.
void plane_fill_polygon(Plane plane, std::span<const Vertex> outline, uint8_t value);

// Inks the text from the plane's top left on, as far as it fits.
void plane_draw_text(Plane plane, const Font& font, std::string_view text, uint8_t value);

void picture_fill(const Planes& picture, Yuv colour);
void picture_copy(const ConstPlanes& source, const Planes& destination);

// Lays `overlay` on the picture with its top left corner at (dx, dy), clipped to the picture.
void picture_overlay(const Planes& picture, const ConstPlanes& overlay, int dx, int dy);

}  // namespace kestrel
