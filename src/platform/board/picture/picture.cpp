/*
 * Converts colours between RGB and video-range YUV in integer arithmetic, and gives pictures their
 * starting colour and plane views. The views point into the picture's own arrays, so they must not
 * outlive it.
 */
#include "platform/board/picture/picture.h"

namespace kestrel {
namespace {

// The conversion factors are in 256ths.
int rounded(int scaled) {
    // The shift rounds down for negative values too, so adding half first gives the nearest: -9690
    // becomes -38.
    return (scaled + 128) >> 8;
}

uint8_t to_sample(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

template <typename Sample, typename Source>
PlanesOf<Sample> planes_of(Source& picture) {
    // The pitch equals the width because the arrays hold their rows without gaps.
    return {{picture.y.data(), kPictureWidth, kPictureWidth, kPictureHeight},
            {picture.u.data(), kChromaWidth, kChromaWidth, kChromaHeight},
            {picture.v.data(), kChromaWidth, kChromaWidth, kChromaHeight}};
}

}  // namespace

Yuv yuv_from_rgb(Rgb colour) {
    // White gives 16 + rounded(220 * 255) = 16 + 219 = 235, the top of the video range.
    return {to_sample(kBlackLuma + rounded(66 * colour.red + 129 * colour.green + 25 * colour.blue)),
            to_sample(kNeutralChroma + rounded(-38 * colour.red - 74 * colour.green + 112 * colour.blue)),
            to_sample(kNeutralChroma + rounded(112 * colour.red - 94 * colour.green - 18 * colour.blue))};
}

Rgb rgb_from_yuv(Yuv colour) {
    // Stretches 16 to 235 over 0 to 255; luminance outside that range is clamped at the end.
    const int y = 298 * (colour.y - kBlackLuma);
    const int u = colour.u - kNeutralChroma;
    const int v = colour.v - kNeutralChroma;
    return {to_sample(rounded(y + 409 * v)), to_sample(rounded(y - 100 * u - 208 * v)),
            to_sample(rounded(y + 516 * u))};
}

Picture::Picture(Yuv colour) {
    y.fill(colour.y);
    u.fill(colour.u);
    v.fill(colour.v);
}

Planes Picture::planes() {
    return planes_of<uint8_t>(*this);
}

ConstPlanes Picture::planes() const {
    return planes_of<const uint8_t>(*this);
}

}  // namespace kestrel
