// One frame as it comes off the tape: a picture for the 4:3 screen and the sound that goes with it.
#pragma once

#include <vector>

#include "platform/board/picture/picture.h"
#include "platform/machine/outputs.h"

namespace kestrel {

struct TapeFrame {
    Picture picture{};
    std::vector<StereoSample> sound;  // at kSpeakerRate: 735 samples, or 882 in PAL

    // Black and silent.
    explicit TapeFrame(int frame_rate) : sound(static_cast<std::size_t>(kSpeakerRate / frame_rate)) {}
};

}  // namespace kestrel
