// Pictures as the board holds them: 8-bit video-range YUV, with one U and one V sample for 4 x 4 pixels.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/graphics/screen.h"

namespace kestrel {

constexpr int kPictureWidth = 256;
constexpr int kPictureHeight = 240;
constexpr int kChromaScale = 4;
constexpr int kChromaWidth = kPictureWidth / kChromaScale;
constexpr int kChromaHeight = kPictureHeight / kChromaScale;

constexpr uint8_t kBlackLuma = 16;
constexpr uint8_t kNeutralChroma = 128;
// The luminance through which the video shows in an overlay.
constexpr uint8_t kTransparentLuma = 0;

struct Yuv {
    uint8_t y = kBlackLuma;
    uint8_t u = kNeutralChroma;
    uint8_t v = kNeutralChroma;
    bool operator==(const Yuv&) const = default;
};

// ITU-R BT.601, video range.
Yuv yuv_from_rgb(Rgb colour);
Rgb rgb_from_yuv(Yuv colour);

// A rectangle of samples in someone else's memory.
template <typename Sample>
struct PlaneOf {
    Sample* data = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;

    Sample* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * pitch; }
    bool empty() const { return width <= 0 || height <= 0; }

    // The part of the rectangle that lies inside this plane.
    PlaneOf part(int x, int y, int part_width, int part_height) const {
        const int left = std::max(x, 0);
        const int top = std::max(y, 0);
        const int right = std::min(x + part_width, width);
        const int bottom = std::min(y + part_height, height);
        if (right <= left || bottom <= top) return {};
        return {row(top) + left, pitch, right - left, bottom - top};
    }

    operator PlaneOf<const Sample>() const requires(!std::is_const_v<Sample>) {
        return {data, pitch, width, height};
    }
};

using Plane = PlaneOf<uint8_t>;
using ConstPlane = PlaneOf<const uint8_t>;

template <typename Sample>
struct PlanesOf {
    PlaneOf<Sample> y;
    PlaneOf<Sample> u;
    PlaneOf<Sample> v;

    operator PlanesOf<const Sample>() const requires(!std::is_const_v<Sample>) { return {y, u, v}; }
};

using Planes = PlanesOf<uint8_t>;
using ConstPlanes = PlanesOf<const uint8_t>;

// One whole picture, black at first. Its bytes are also the first 69,120 of a still file.
struct Picture {
    std::array<uint8_t, kPictureWidth * kPictureHeight> y;
    std::array<uint8_t, kChromaWidth * kChromaHeight> u;
    std::array<uint8_t, kChromaWidth * kChromaHeight> v;

    explicit Picture(Yuv colour = {});

    Planes planes();
    ConstPlanes planes() const;
    bool operator==(const Picture&) const = default;
};
static_assert(sizeof(Picture) == 69120);

}  // namespace kestrel
