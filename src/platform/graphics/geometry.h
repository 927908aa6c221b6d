// Points and rectangles in pixels. A rectangle's right and bottom edges are inclusive.
#pragma once

#include <algorithm>

namespace kestrel {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Because the edges are inclusive, a default Rect is the single pixel at 0,0 and not an empty one.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The 1 is taken off because the far edges belong to the rectangle: corner 10,20 with size 8 x
    // 4 gives right 17 and bottom 23. A width of 0 puts right one below left, which empty()
    // recognises.
    static constexpr Rect sized(Point corner, int width, int height) {
        return {corner.x, corner.y, corner.x + width - 1, corner.y + height - 1};
    }

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    constexpr bool empty() const { return right < left || bottom < top; }
    constexpr Point top_left() const { return {left, top}; }
    constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    constexpr Rect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Negative amounts shrink.
    constexpr Rect grown(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    constexpr Rect grown(int amount) const { return grown(amount, amount); }
    // Rectangles that do not meet give crossed edges, so test empty() before using the width or
    // height of the result.
    constexpr Rect intersection(const Rect& r) const {
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                std::min(bottom, r.bottom)};
    }
    constexpr Rect united(const Rect& r) const {
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom)};
    }
    // The point of the rectangle nearest to `p`.
    constexpr Point nearest(Point p) const {
        // The lower bound is applied last, so left and top win if the edges are crossed.
        return {std::max(left, std::min(p.x, right)), std::max(top, std::min(p.y, bottom))};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace kestrel
