// The ground level of drawing: colours, fills, lines, plain text and inversion.
#pragma once

#include <string_view>

#include "platform/graphics/draw.h"
#include "ui/geometry.h"

namespace kestrel {

inline constexpr int kColourBlack = 0;
inline constexpr int kColourWhite = 15;

// A stack of up to 8 ports. A ninth push does nothing. Within one block, SavedPort is simpler.
void ui_port_push();
void ui_port_pop();

// Makes these the current pen and back colours, through the colour map.
void ui_use_colors(int pen, int back);
void ui_use_style(int style);

void ui_fill_rect(const UiRect& rect, FillPattern pattern);
void ui_paint_rect(const UiRect& rect, int colour);
void ui_draw_line(UiPoint from, UiPoint to, int colour);
void ui_outline_rect(const UiRect& rect, int top_left_colour, int bottom_right_colour);
void ui_invert_rect(const UiRect& rect);
void ui_invert_oval(const UiRect& rect);

// The colour that most of `area` shows on the screen, looked at every other pixel: what lies under a label
// that is drawn beside its box. A frame line or a mark in the area does not change it. `fallback` when the
// area is off the screen.
int ui_ground_colour(const UiRect& area, int fallback);

// The contrast of two colours, from 1 to 21, as the accessibility guidelines reckon it.
double ui_colour_contrast(const Rgb& a, const Rgb& b);

// The ink of a disabled control's label on a face of colour `face`: the lighter of the middle and the dark
// grey that still stands out from the face by 3 to 1, else black.
int ui_greyed_ink(int face);

// Greys what is drawn in `ink` on a face of colour `face` within `area`: that ink turns ui_greyed_ink. On a
// screen of two colours every other pixel takes the face's colour instead.
void ui_grey_area(const UiRect& area, int ink, int face);

// One line of text. `at` is the left end of its base line, the bottom row of its character cells.
void ui_draw_text(UiPoint at, std::string_view text);  // in the current colours
void ui_draw_text(UiPoint at, std::string_view text, int style);

}  // namespace kestrel
