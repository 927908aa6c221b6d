/*
 * Works out the desk's size, the window's first size and where the desk lies in a window. One
 * scale, the smaller of the two that fit, serves both directions, so the picture keeps its shape
 * and any room left over becomes margins.
 */
#include "console/layout.h"

#include <cmath>

#include "platform/graphics/screen.h"

namespace kestrel {
namespace {

constexpr int kTitleBarHeight = 48;
// A whole scale is preferred while it keeps this share of the largest possible one.
constexpr double kWholeScaleShare = 0.8;

double fitting_scale(Size desk, Size room) {
    return std::min(static_cast<double>(room.width) / desk.width,
                    static_cast<double>(room.height) / desk.height);
}

int scaled(int length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

}  // namespace

Size desk_size(int monitors) {
    return {monitors * kScreenWidth, kScreenHeight + status_lines(monitors) * kStatusLineHeight};
}

Size first_window_size(Size desk, Size display) {
    const double largest = fitting_scale(desk, {display.width, display.height - kTitleBarHeight});
    const double whole = std::floor(largest);
    // A largest scale of 2.4 gives 2, since 2 is at least 1.92; 1.9 stays, since 1 is less than
    // 1.52. Below 1 the whole scale is 0 and loses.
    const double scale = whole >= largest * kWholeScaleShare ? whole : largest;
    return {scaled(desk.width, scale), scaled(desk.height, scale)};
}

Rect Placement::to_window(const Rect& on_desk) const {
    // Right and bottom are inclusive, so the edge one past them is scaled. At 1.5, 0 to 9 becomes
    // 0 to 14 and a neighbour from 10 starts at 15, with no gap.
    const Rect rect = {scaled(on_desk.left, scale), scaled(on_desk.top, scale),
                       scaled(on_desk.right + 1, scale) - 1, scaled(on_desk.bottom + 1, scale) - 1};
    return rect.moved(origin.x, origin.y);
}

Placement place_desk(Size desk, Size window) {
    const double scale = fitting_scale(desk, window);
    return {
        scale,
        {(window.width - scaled(desk.width, scale)) / 2, (window.height - scaled(desk.height, scale)) / 2}};
}

}  // namespace kestrel
