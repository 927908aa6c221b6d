// One frame as it comes off the tape: a picture for the 4:3 screen and the sound that goes with it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine/outputs.h"

namespace kestrel {

// Studio-range BT.601, with colour at a quarter of the resolution both ways, as the board keeps pictures.
struct TapePicture {
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 240;
    static constexpr int kColourStep = 4;
    static constexpr int kColourWidth = kWidth / kColourStep;
    static constexpr int kColourHeight = kHeight / kColourStep;
    static constexpr std::uint8_t kBlack = 16;
    static constexpr std::uint8_t kNoColour = 128;

    std::vector<std::uint8_t> y = std::vector<std::uint8_t>(kWidth * kHeight, kBlack);
    std::vector<std::uint8_t> u = std::vector<std::uint8_t>(kColourWidth * kColourHeight, kNoColour);
    std::vector<std::uint8_t> v = u;

    bool operator==(const TapePicture&) const = default;
};

struct TapeFrame {
    TapePicture picture;
    std::vector<StereoSample> sound;  // at kSpeakerRate: 735 samples, or 882 in PAL
};

}  // namespace kestrel
