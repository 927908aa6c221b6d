/*
 * Paints flat shapes into an RGB picture and blends their edges by how much of a pixel they cover.
 * Boxes and discs are cut into lines and handed to row, which scales x from units to pixels and
 * clips it; a spoke is a chain of discs, and digits are sets of boxes. Vertical units are picture
 * lines and aren't scaled. Later shapes cover earlier ones, so the order of calls decides what is
 * in front.
 */
#include "platform/deck/built_in/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr double kPixelsPerUnit = kPictureWidth / Canvas::kWidth;
constexpr std::uint8_t kSolid = 255;
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// One octal digit a row, from the top.
constexpr std::array<int, 10> kDigitGlyphs = {075557, 026227, 071747, 071717, 055711,
                                              074717, 074757, 071111, 075757, 075717};
// Rows 0, 2, 0, 2, 0: the middle dot of the second and the fourth row.
constexpr int kColonGlyph = 002020;

RgbPixel pixel_of(CanvasColour colour) {
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour), kSolid};
}

RgbPixel blend(const RgbPixel& from, const RgbPixel& to, double amount) {
    const auto between = [amount](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * amount); };
    return {between(from.red, to.red), between(from.green, to.green), between(from.blue, to.blue), kSolid};
}

// How much of the unit step that starts at `index` lies between `low` and `high`.
double overlap(int index, double low, double high) {
    // Step 3 against a span from 3.25 to 10 gives 0.75; the outer max turns a miss into 0.
    return std::max(std::min(high, index + 1.0) - std::max(low, static_cast<double>(index)), 0.0);
}

}  // namespace

CanvasColour canvas_mix(CanvasColour from, CanvasColour to, double amount) {
    const RgbPixel mixed = blend(pixel_of(from), pixel_of(to), std::clamp(amount, 0.0, 1.0));
    return static_cast<CanvasColour>(mixed.red << 16 | mixed.green << 8 | mixed.blue);
}

void Canvas::box(double left, double top, double width, double height, CanvasColour colour) {
    for (int y = std::max(static_cast<int>(top), 0); y < std::min(top + height, kHeight); ++y) {
        row(y, left, left + width, colour, overlap(y, top, top + height));
    }
}

// Nothing is clipped here, so top and bottom must lie within the picture. The ratio stops short of
// 1, so the last line comes near `lower` without reaching it.
void Canvas::band(int top, int bottom, CanvasColour upper, CanvasColour lower) {
    for (int y = top; y < bottom; ++y) {
        const RgbPixel pixel =
            pixel_of(canvas_mix(upper, lower, static_cast<double>(y - top) / (bottom - top)));
        std::fill_n(&picture_.at(0, y), kPictureWidth, pixel);
    }
}

void Canvas::disc(double x, double y, double radius, CanvasColour colour) {
    for (int line = std::max(static_cast<int>(y - radius), 0); line < std::min(y + radius, kHeight); ++line) {
        // The width is taken at the middle of the line. On the outermost lines that point can lie
        // beyond the radius, and the max then keeps the root from a negative number.
        const double rise = line + 0.5 - y;
        const double half = std::sqrt(std::max(radius * radius - rise * rise, 0.0));
        row(line, x - half, x + half, colour, 1);
    }
}

void Canvas::spoke(double x, double y, double turns, double length, double thickness, CanvasColour colour) {
    const double across = std::sin(2 * std::numbers::pi * turns);
    const double down = -std::cos(2 * std::numbers::pi * turns);
    for (int step = 0; step <= length; ++step)
        disc(x + step * across, y + step * down, thickness / 2, colour);
}

void Canvas::digits(double left, double top, double dot, std::string_view text, CanvasColour colour) {
    for (const char character : text) {
        const int glyph =
            is_digit(character) ? kDigitGlyphs[static_cast<std::size_t>(character - '0')] : kColonGlyph;
        for (int index = 0; index < kGlyphWidth * kGlyphHeight; ++index) {
            // Bit 14 is the top left dot and bit 0 the bottom right.
            if ((glyph >> (kGlyphWidth * kGlyphHeight - 1 - index) & 1) == 0) continue;
            const int column = index % kGlyphWidth;
            const int line = index / kGlyphWidth;
            box(left + column * dot, top + line * dot, dot, dot, colour);
        }
        left += kDigitAdvance * dot;
    }
}

// The caller must keep y inside the picture; only x is clipped here.
void Canvas::row(int y, double left, double right, CanvasColour colour, double cover) {
    const double first = std::max(left * kPixelsPerUnit, 0.0);
    const double last = std::min(right * kPixelsPerUnit, static_cast<double>(kPictureWidth));
    const RgbPixel paint = pixel_of(colour);
    for (int x = static_cast<int>(first); x < last; ++x) {
        const double amount = cover * overlap(x, first, last);
        RgbPixel& pixel = picture_.at(x, y);
        pixel = amount >= 1 ? paint : blend(pixel, paint, amount);
    }
}

}  // namespace kestrel
