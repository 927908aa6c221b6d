/*
 * Scales a frame to the largest size that fits the screen in its own proportions, then copies it
 * to the middle of a clear picture, turning it on the way. The scaling is done in the stored
 * orientation, so the width and height are swapped for a picture on its side. The scaler and its
 * buffer are kept from one call to the next, so calls on one fitter must not overlap.
 */
#include "platform/deck/tape/picture_fitter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrel {
namespace {

constexpr double kScreenAspect = 4.0 / 3.0;
// Standard-definition pictures are a little wider than 4:3, and are meant to fill the screen.
constexpr double kFillTolerance = 0.03;
constexpr int kMostStandardDefinitionLines = 576;
constexpr int kScaledPitch = kPictureWidth;  // the longer side, so a turned picture fits too
// One in the 16.16 fixed point that the scaler uses for contrast and saturation.
constexpr int kUnity = 1 << 16;

struct Size {
    int width = 0;
    int height = 0;
};

// Rounds to the nearest even number, so 405 becomes 406. The minimum of 2 keeps an extremely long
// or narrow picture from vanishing.
int even_length(double length) {
    return std::max(2, 2 * static_cast<int>(std::lround(length / 2)));
}

// A 16:9 picture has a relative shape of 1.33, so it gets the full width and three quarters of the
// height. A shape of 1.36 is within the tolerance and fills the screen.
Size size_on_screen(double aspect) {
    const double relative = aspect / kScreenAspect;
    if (std::abs(relative - 1) <= kFillTolerance) return {kPictureWidth, kPictureHeight};
    if (relative > 1) return {kPictureWidth, even_length(kPictureHeight / relative)};
    return {even_length(kPictureWidth * relative), kPictureHeight};
}

int colour_matrix(const AVFrame& frame) {
    // FFmpeg's colour space numbers are also valid arguments to sws_getCoefficients. Untagged
    // pictures are judged by range and height: 1080 lines of limited range get ITU 709, 576 lines
    // or any full-range picture ITU 601.
    if (frame.colorspace != AVCOL_SPC_UNSPECIFIED) return frame.colorspace;
    const bool is_movie = frame.color_range != AVCOL_RANGE_JPEG;
    return is_movie && frame.height > kMostStandardDefinitionLines ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

// Where the pixel (x, y) of the upright picture lies in the scaled one.
int source_index(int x, int y, Size upright, int quarter_turns) {
    switch (quarter_turns) {
        // One turn clockwise brings the stored bottom left corner to the top left. For an upright
        // width of 2, the pixel (0, 0) comes from row 1, column 0.
        case 1: return (upright.width - 1 - x) * kScaledPitch + y;
        case 2: return (upright.height - 1 - y) * kScaledPitch + upright.width - 1 - x;
        case 3: return x * kScaledPitch + upright.height - 1 - y;
        default: return y * kScaledPitch + x;
    }
}

}  // namespace

RgbPicture PictureFitter::fit(const AVFrame& frame, AVRational pixel_aspect, int quarter_turns) {
    RgbPicture result;
    if (frame.width <= 0 || frame.height <= 0) return result;
    // An unset pixel shape counts as square. With 16:15 pixels, 720 by 576 comes out at exactly
    // 4:3.
    const double pixel_shape = pixel_aspect.num > 0 && pixel_aspect.den > 0 ? av_q2d(pixel_aspect) : 1;
    const double aspect = pixel_shape * frame.width / frame.height;
    const bool sideways = quarter_turns % 2 != 0;
    // Turning a picture on its side inverts its shape: 1.78 as stored becomes 0.56 upright.
    const Size size = size_on_screen(sideways ? 1 / aspect : aspect);
    if (!scale(frame, sideways ? size.height : size.width, sideways ? size.width : size.height))
        return result;

    // Pixels outside the fitted area keep their default of zero, which makes the margins clear.
    const int left = (kPictureWidth - size.width) / 2;
    const int top = (kPictureHeight - size.height) / 2;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            result.at(left + x, top + y) =
                scaled_[static_cast<std::size_t>(source_index(x, y, size, quarter_turns))];
        }
    }
    return result;
}

bool PictureFitter::scale(const AVFrame& frame, int width, int height) {
    // sws_getCachedContext takes over the old scaler and either returns it again or frees it and
    // makes another. Ownership is therefore released before the call and taken back from its
    // result.
    scaler_.reset(sws_getCachedContext(
        scaler_.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width, height,
        AV_PIX_FMT_RGBA, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
    if (!scaler_) return false;
    // Set for each frame, because matrix and range can change while size and format, which the
    // cached scaler is matched by, stay the same.
    sws_setColorspaceDetails(scaler_.get(), sws_getCoefficients(colour_matrix(frame)),
                             frame.color_range == AVCOL_RANGE_JPEG, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                             kUnity, kUnity);
    // One spare line: the scaler writes in whole machine words.
    scaled_.resize(kScaledPitch * (kScaledPitch + 1));
    // RGBA is a packed format, so one plane is enough. The order of RgbPixel's fields has to match
    // it byte for byte.
    const std::array<std::uint8_t*, 4> planes = {reinterpret_cast<std::uint8_t*>(scaled_.data())};
    const std::array<int, 4> pitches = {kScaledPitch * sizeof(RgbPixel)};
    return sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes.data(),
                     pitches.data()) > 0;
}

}  // namespace kestrel
