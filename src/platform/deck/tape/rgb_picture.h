// A screen-sized picture in red, green, blue and opacity: the form in which pictures are drawn and fitted.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/board/picture/picture.h"

namespace kestrel {

struct RgbPixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t opacity = 0;
};

class RgbPicture {
public:
    RgbPixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * kPictureWidth + x)]; }
    const RgbPixel& at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y * kPictureWidth + x)];
    }

    // Clear pixels keep their luminance but give no colour to their neighbours.
    Picture to_picture() const;
    std::vector<std::uint8_t> opacities() const;

private:
    std::vector<RgbPixel> pixels_ = std::vector<RgbPixel>(kPictureWidth * kPictureHeight);
};

}  // namespace kestrel
