// Item marks, arrows, rulers and round picture buttons.
#pragma once

#include <string_view>

#include "ui/draw/style.h"
#include "ui/geometry.h"

namespace kestrel {

enum class MarkStyle { Dot, Box, Tick, Cross };

void ui_set_mark_style(MarkStyle style);
// In the current pen colour.
void ui_draw_item_mark(const UiRect& rect);

struct ArrowShape {
    ArrowDirection direction = ArrowDirection::Up;
    int outline_colour = 0;
    int fill_colour = 0;
    bool base_line = false;
    int shaft_width = 0;  // 0: the head alone
};
void ui_draw_arrow(const UiRect& rect, const ArrowShape& shape);

struct RulerTicks {
    int divisions = 1;
    int minor = 0;     // short steps within a division
    bool fit = false;  // narrow the ruler so that all divisions are equal
};
void ui_draw_ruler_across(const UiRect& rect, int style, const RulerTicks& ticks);
void ui_draw_ruler_down(const UiRect& rect, int style, const RulerTicks& ticks);

// A ruler beside the gauge `rect`. `labels` is "middle:start:end".
void ui_draw_gauge_ruler_across(const UiRect& rect, std::string_view labels, int style, int divisions);
void ui_draw_gauge_ruler_down(const UiRect& rect, std::string_view labels, int style, int divisions);

void ui_draw_picture(const UiRect& rect, std::string_view label, int style, bool marked);
// The label is drawn again over the mark, or over the face where the mark was.
void ui_picture_mark(const UiRect& rect, std::string_view label, int style);
void ui_picture_unmark(const UiRect& rect, std::string_view label, int style);
// Switches a picture button's highlight on or off.
void ui_draw_focus_look(const UiRect& rect);

}  // namespace kestrel
