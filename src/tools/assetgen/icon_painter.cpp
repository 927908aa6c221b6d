/*
 * Works out how much of each pixel a shape covers and picks the palette colour that comes nearest
 * to that mixture. The shape functions return tests for single places; fill samples such a test
 * over the whole icon and hands each pixel's share to blend, where the pixel is changed. Blending
 * starts from the colour already there, so the order of drawing matters.
 */
#include "tools/assetgen/icon_painter.h"

#include <cmath>
#include <limits>

namespace kestrel::assetgen {
namespace {

// A wrong hue at an edge catches the eye more than a wrong brightness does.
constexpr double kHueWeight = 3;

double difference(const Rgb& candidate, const Rgb& under, const Rgb& ink, double share) {
    const auto error = [&](uint8_t Rgb::*part) {
        return candidate.*part - std::lerp(under.*part, ink.*part, share);
    };
    const double red = error(&Rgb::red);
    const double green = error(&Rgb::green);
    const double blue = error(&Rgb::blue);
    const double brightness = (red + green + blue) / 3;
    // An error of 10 in all three parts is a change of brightness alone and costs 100; the same
    // error in red alone costs about 11 for brightness and 300 for hue.
    return brightness * brightness + kHueWeight * (std::pow(red - green, 2) + std::pow(blue - green, 2));
}

// Video would show through the key colour, and through its partner when the icon is highlighted.
bool is_usable_for_edges(int colour) {
    return colour != kVideoKeyColour && colour != kScreenColours - 1 - kVideoKeyColour;
}

}  // namespace

Shape oval_shape(const Rect& rect) {
    return [rect](double x, double y) {
        return std::hypot(2 * (x - rect.left) / rect.width() - 1, 2 * (y - rect.top) / rect.height() - 1) <=
               1;
    };
}

Shape line_shape(Point from, Point to) {
    return [from, to](double x, double y) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        x -= from.x + 0.5;
        y -= from.y + 0.5;
        // The nearest place on the line, from 0 at its start to 1 at its end. The lower bound of 1
        // keeps a line of a single point from dividing by zero.
        const double along = std::clamp((x * dx + y * dy) / std::max(1.0, dx * dx + dy * dy), 0.0, 1.0);
        return std::max(std::abs(x - along * dx), std::abs(y - along * dy)) <= 0.5;
    };
}

Shape polygon_shape(std::vector<Point> corners) {
    return [corners = std::move(corners)](double x, double y) {
        bool inside = false;
        Point a = corners.back();
        for (const Point b : corners) {
            // Each edge crossed to the right of the place flips the answer. A level edge fails the
            // first test, which also keeps the division from a zero height.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
            a = b;
        }
        return inside;
    };
}

void IconPainter::blend(Point at, double share) {
    if (share <= 0 || !icon_.rect().contains(at)) return;
    Colour& pixel = icon_.pixels[at.y * icon_.width + at.x];
    const Colour under = pixel;
    double least = std::numeric_limits<double>::max();
    // A highlight exchanges colour c with 15 - c, so an edge is chosen to look right both ways.
    const auto partner = [&](Colour c) { return palette_[kScreenColours - 1 - c]; };
    for (Colour colour = 0; colour < kScreenColours; ++colour) {
        // The old colour and the ink stay allowed even when they are unfit for edges, so that
        // shares near 0 and 1 can still give them.
        if (colour != under && colour != ink_ && !is_usable_for_edges(colour)) continue;
        const double error = difference(palette_[colour], palette_[under], palette_[ink_], share) +
                             difference(partner(colour), partner(under), partner(ink_), share);
        if (error < least) {
            least = error;
            pixel = colour;
        }
    }
}

void IconPainter::fill(const Rect& rect) {
    for (int y = rect.top; y <= rect.bottom; ++y) {
        for (int x = rect.left; x <= rect.right; ++x) blend({x, y}, 1);
    }
}

void IconPainter::fill(const Shape& shape) {
    constexpr int kGrid = 4;
    for (int y = 0; y < icon_.height; ++y) {
        for (int x = 0; x < icon_.width; ++x) {
            double covered = 0;
            for (int sample = 0; sample < kGrid * kGrid; ++sample) {
                const int row = sample / kGrid;
                covered += shape(x + (sample % kGrid + 0.5) / kGrid, y + (row + 0.5) / kGrid);
            }
            // With 8 of the 16 samples covered the share is 0.5.
            blend({x, y}, covered / (kGrid * kGrid));
        }
    }
}

}  // namespace kestrel::assetgen
