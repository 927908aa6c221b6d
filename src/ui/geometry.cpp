/*
 * Does the toolkit's integer arithmetic on rectangles, scales and alignment; scaling and
 * percentages share one rounding helper.
 */
#include "ui/geometry.h"

#include "platform/machine/arithmetic.h"

namespace kestrel {

bool ui_rects_overlap_x(const UiRect& a, const UiRect& b) {
    // Shared edges count as overlap: 0 to 10 meets 10 to 20.
    return a.left <= b.right && b.left <= a.right;
}

bool ui_rects_overlap_y(const UiRect& a, const UiRect& b) {
    return a.top <= b.bottom && b.top <= a.bottom;
}

bool ui_rects_overlap(const UiRect& a, const UiRect& b) {
    return ui_rects_overlap_x(a, b) && ui_rects_overlap_y(a, b);
}

int UiScale::x(int value) const {
    return sys_mul_div_round(value, x_numerator, x_denominator);
}

int UiScale::y(int value) const {
    return sys_mul_div_round(value, y_numerator, y_denominator);
}

UiRect ui_rect_scale(const UiRect& rect, const UiScale& scale) {
    return {scale.x(rect.left), scale.y(rect.top), scale.x(rect.right), scale.y(rect.bottom)};
}

int ui_align_pos(int position, int size, Align align) {
    switch (align) {
        case Align::Start: return position;
        case Align::End: return position - size;
        case Align::Centre: break;
    }
    // Half the size is rounded down, so size 5 centred on 50 starts at 48 and covers 48 to 52.
    return position - size / 2;
}

int ui_percent(int part, int whole) {
    return sys_mul_div_round(part, 100, whole);
}

}  // namespace kestrel
