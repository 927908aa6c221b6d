// Points and rectangles of the toolkit. A rectangle's right and bottom edges belong to it.
#pragma once

#include "platform/graphics/geometry.h"

namespace kestrel {

using UiPoint = Point;
using UiRect = Rect;

// Where something lies on one axis: at the left or top, in the middle, or at the right or bottom.
enum class Align { Start = -1, Centre = 0, End = 1 };

enum class Orientation { Across = 1, Down = 2 };

// Positions that a box or form accepts in place of a coordinate.
inline constexpr int kCentred = -1;     // in the current window's client area
inline constexpr int kAtLastForm = -2;  // at the edge of the form shown last
inline constexpr int kCentredOnLastForm = -3;

bool ui_rects_overlap(const UiRect& a, const UiRect& b);
bool ui_rects_overlap_x(const UiRect& a, const UiRect& b);
bool ui_rects_overlap_y(const UiRect& a, const UiRect& b);

// A factor for each axis, as two fractions.
struct UiScale {
    int x_numerator = 1;
    int x_denominator = 1;
    int y_numerator = 1;
    int y_denominator = 1;

    int x(int value) const;
    int y(int value) const;
};

UiRect ui_rect_scale(const UiRect& rect, const UiScale& scale);

// The start of something `size` long that is aligned on `position`. Aligned at its end, it stops just
// short of the position.
int ui_align_pos(int position, int size, Align align);

// 100 * part / whole, rounded; 0 for an empty whole.
int ui_percent(int part, int whole);

}  // namespace kestrel
