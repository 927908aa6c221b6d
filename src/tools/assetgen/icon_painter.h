// Paints one icon in the palette's colours, smoothing edges with the colours that lie between.
#pragma once

#include <functional>
#include <span>

#include "platform/graphics/screen.h"

namespace kestrel::assetgen {

// Whether a shape covers the place; pixel (0, 0) reaches from (0, 0) to (1, 1).
using Shape = std::function<bool(double x, double y)>;

Shape oval_shape(const Rect& rect);
// One pixel wide, from the middle of one pixel to the middle of the other.
Shape line_shape(Point from, Point to);
// Corners lie at the pixels' top left.
Shape polygon_shape(std::vector<Point> corners);

class IconPainter {
public:
    IconPainter(Bitmap& icon, const Palette& palette, Colour ink)
        : icon_(icon), palette_(palette), ink_(ink) {}

    // `share` runs from 0 (the pixel stays) to 1 (it becomes the ink).
    void blend(Point at, double share);
    void fill(const Rect& rect);
    void fill(const Shape& shape);

private:
    Bitmap& icon_;
    const Palette& palette_;
    Colour ink_;
};

}  // namespace kestrel::assetgen
