// LSTVIEW: shows a list on the text screen, a page at a time, and goes back to the main menu's Complete menu.
//
//     LSTVIEW LST004.EDL
//
// Up and Down move a line, PgUp and PgDn a page, Home and End to either end; Esc or Enter leaves.
#pragma once

#include <string>
#include <vector>

#include "platform/machine/program.h"

namespace kestrel {

enum class ViewKey { Up, Down, PageUp, PageDown, Home, End, Leave, Other };

// The key for a character of dos_read_key, or for the scan code that follows a 0.
ViewKey lst_key(int character, int scan_code);

// The first line shown after the key, for `count` lines on pages of `rows`.
int lst_scroll(int top, ViewKey key, int count, int rows);

int lstview_main(const Arguments& arguments);

}  // namespace kestrel
