// Simple painting for the built-in tape, in square units: the screen is 320 wide and 240 high.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/deck/tape/rgb_picture.h"

namespace kestrel {

// 0xRRGGBB.
using CanvasColour = std::uint32_t;

// `amount` runs from 0, which gives `from`, to 1.
CanvasColour canvas_mix(CanvasColour from, CanvasColour to, double amount);

class Canvas {
public:
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 240;
    static constexpr double kDigitAdvance = 4;  // in dots

    void box(double left, double top, double width, double height, CanvasColour colour);
    // The whole width of the screen, shaded from top to bottom.
    void band(int top, int bottom, CanvasColour upper, CanvasColour lower);
    void disc(double x, double y, double radius, CanvasColour colour);
    // A line with round ends, from (x, y) at an angle in turns, clockwise from straight up.
    void spoke(double x, double y, double turns, double length, double thickness, CanvasColour colour);
    // Digits and colons of three by five dots.
    void digits(double left, double top, double dot, std::string_view text, CanvasColour colour);

    const RgbPicture& picture() const { return picture_; }

private:
    void row(int y, double left, double right, CanvasColour colour, double cover);

    RgbPicture picture_;
};

}  // namespace kestrel
