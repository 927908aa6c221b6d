/*
 * Converts a picture to the board's form: luminance for every pixel, and one pair of colour values
 * for each square block of kChromaScale pixels a side. Colours within a block are averaged by
 * opacity, so clear margins do not tint the edge of a picture.
 */
#include "platform/deck/tape/rgb_picture.h"

namespace kestrel {
namespace {

Rgb block_colour(const RgbPicture& picture, int left, int top) {
    int red = 0;
    int green = 0;
    int blue = 0;
    int weight = 0;
    for (int y = top; y < top + kChromaScale; ++y) {
        for (int x = left; x < left + kChromaScale; ++x) {
            const RgbPixel& pixel = picture.at(x, y);
            red += pixel.red * pixel.opacity;
            green += pixel.green * pixel.opacity;
            blue += pixel.blue * pixel.opacity;
            weight += pixel.opacity;
        }
    }
    // A wholly clear block has no colour to average and would divide by zero; it counts as black.
    if (weight == 0) return {};
    // Adding half the weight rounds to the nearest value. One solid pixel of red 200 among clear
    // ones gives (51000 + 127) / 255 = 200.
    const auto mean = [weight](int sum) { return static_cast<std::uint8_t>((sum + weight / 2) / weight); };
    return {mean(red), mean(green), mean(blue)};
}

}  // namespace

Picture RgbPicture::to_picture() const {
    Picture result;
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        result.y[i] = yuv_from_rgb({pixels_[i].red, pixels_[i].green, pixels_[i].blue}).y;
    }
    // Counts the blocks row by row, in step with both loops.
    std::size_t index = 0;
    for (int top = 0; top < kPictureHeight; top += kChromaScale) {
        for (int left = 0; left < kPictureWidth; left += kChromaScale, ++index) {
            const Yuv colour = yuv_from_rgb(block_colour(*this, left, top));
            result.u[index] = colour.u;
            result.v[index] = colour.v;
        }
    }
    return result;
}

// The values keep the order of the pixels, and so match the luminance samples one for one.
std::vector<std::uint8_t> RgbPicture::opacities() const {
    std::vector<std::uint8_t> result;
    result.reserve(pixels_.size());
    for (const RgbPixel& pixel : pixels_) result.push_back(pixel.opacity);
    return result;
}

}  // namespace kestrel
