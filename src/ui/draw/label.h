// Styled frames, boxes with labels, and single lines of text placed in a rectangle.
#pragma once

#include <optional>
#include <string_view>

#include "ui/geometry.h"

namespace kestrel {

// A style's frame lies outside the rectangle that it is drawn round.
UiRect ui_style_outer_rect(const UiRect& rect, int style);
// The rectangle whose outer rectangle is `outer`.
UiRect ui_style_face_rect(const UiRect& outer, int style);

void ui_draw_style_frame(const UiRect& rect, int style);

struct FrameColors {
    int light = 15;
    int dark = 0;
};
void ui_set_frame_colors(FrameColors colours);
FrameColors ui_frame_colors();

// Frame, face and label. The label's lines are separated by '\n'.
void ui_draw_label_box(const UiRect& rect, std::string_view label, int style, int hot_key = 0);
// The label alone.
void ui_draw_box_text(std::string_view text, const UiRect& rect, int style, int hot_key = 0);

// The label's lines alone, placed as by the style, in `pen` over what is already there.
void ui_draw_box_lines_over(std::string_view text, const UiRect& rect, int style, int pen);

// Without a colour the hot key's letter is underlined.
void ui_set_hotkey_color(std::optional<int> colour);
std::optional<int> ui_hotkey_color();
// Marks the hot key in a line just drawn at `at`; false when the line does not hold it.
bool ui_mark_hotkey_letter(UiPoint at, std::string_view line, int hot_key, bool line_follows = false);

struct Alignment {
    Align across = Align::Centre;
    Align down = Align::Centre;
};
void ui_msgline_set_align(Alignment alignment);
Alignment ui_msgline_align();
// Draws one line in the current colours, aligned in `rect`, and gives the point at which it starts.
UiPoint ui_msgline_draw(std::string_view text, const UiRect& rect);
UiPoint ui_msgline_point();

}  // namespace kestrel
