// The DOS console: keys in, text out to the 80 x 25 text screen. In graphics mode the text goes over the
// picture, in 30 rows of 8 x 16 pixels.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Writes at the cursor, wrapping and scrolling. '\n' starts a new line; '\r', '\b', '\t' and '\a' work.
void dos_print(std::string_view text);
void dos_clear_screen();

// Writes at a place (from 0, 0), cut at the right edge; the cursor stays. The attribute's low four bits are
// the letters' colour and its high four their background.
void dos_write_at(int row, int column, std::string_view text, int attribute);

// What has been written since the screen was last cleared, without trailing blanks or empty rows.
std::string dos_screen_text();

// Waits for a key and gives its character. A key without one comes as 0 and then as its scan code.
int dos_read_key();
bool dos_key_waiting();
std::string dos_read_console_line();  // echoes, knows Backspace, ends at Enter

// The command interpreter: COPY, DEL, DIR, "> file" and the system's own programs, which run to their
// end. The result is the command's exit code: 0 for success.
int dos_run_command(std::string_view command_line);

}  // namespace kestrel
