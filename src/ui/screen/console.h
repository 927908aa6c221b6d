// Plain text written into the current window's client area, with wrapping and scrolling, and read back from
// it.
#pragma once

#include <string>
#include <string_view>

#include "ui/forms/field.h"

namespace kestrel {

// Line feed, carriage return, backspace and tab move the text origin; a bell ('\a') beeps.
void ui_window_write(std::string_view text);
void ui_window_write_char(char character);
// Edits a field of fewer than `max_length` characters at the text origin.
FieldExit ui_window_read_line(std::string& line, int max_length);
// The next character typed, or 13 for Enter; with `echo` it is written as well.
int ui_wait_key(bool echo);

// In characters. Less than 1 sets the default of 5.
void ui_set_tab_width(int characters);
int ui_tab_width();

}  // namespace kestrel
