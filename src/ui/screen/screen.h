// What start-up learns about the screen: its size, its colours and the metrics of the current font.
#pragma once

#include <string>
#include <string_view>

#include "ui/geometry.h"

namespace kestrel {

UiRect ui_screen_rect();
int ui_screen_colours();
// The colour that the screen shows for a style's colour index.
int ui_map_colour(int colour);
bool ui_has_mouse();

int ui_char_width();
int ui_line_height();
int ui_scrollbar_thickness();

}  // namespace kestrel
