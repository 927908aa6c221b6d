// Fits a decoded picture of any size, shape and pixel format to the 4:3 screen, without distortion.
#pragma once

#include <vector>

#include "platform/deck/tape/ffmpeg.h"
#include "platform/deck/tape/rgb_picture.h"

namespace kestrel {

class PictureFitter {
public:
    // `quarter_turns` clockwise bring the picture upright. The margins are clear black, and so is the whole
    // result for a picture that cannot be converted.
    RgbPicture fit(const AVFrame& frame, AVRational pixel_aspect, int quarter_turns);

private:
    bool scale(const AVFrame& frame, int width, int height);

    FfmpegPtr<SwsContext> scaler_;
    std::vector<RgbPixel> scaled_;
};

}  // namespace kestrel
