// A program's first and last steps: starting the screen, loading its look, and stopping.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/machine/program.h"
#include "ui/options.h"

namespace kestrel {

inline constexpr int kExitNormal = 0;

// Chooses adaptor and mouse (by a switch among `arguments`, or by detection), starts graphics, loads the
// font and installs the database error report. Stops the program when any of it fails.
void ui_graphics_start(std::span<const std::string> arguments, const ToolkitOptions& options = {});
// The same set-up once graphics are running already.
void ui_graphics_restart(bool load_font);

// The adaptor or mouse that a command-line switch names ("/e:7", "-E:7"; "/M:D"), or 0.
int ui_device_from_switch(std::string_view argument);
int ui_mouse_from_switch(std::string_view argument);
// The adaptor or mouse that the graphics kit's query words stand for, or 0.
int ui_device_from_query(unsigned query);
int ui_mouse_from_query(unsigned query);
// The adaptor and the mouse that this workstation has.
int ui_detect_device();
int ui_detect_mouse();
// The adaptor switches, as a table on the text screen.
void ui_print_device_table();

// The font that suits a screen: SM_FONT.ISS below 300 lines, ..., LG_FONT.ISS below 500.
std::string ui_font_file_for_screen(int height, int colours);
// SM_FONT.ISS, MD_FONT.ISS or LG_FONT.ISS for a size below, at or above 0.
std::string_view ui_font_file_for_size(int size);
// The font file for the next load in place of the one that suits the screen.
void ui_set_font_file(std::string_view name);
// Loads the font and makes it the start-up font; stops the program when it cannot.
void ui_load_font();
void ui_pointer_reset(int value);

// Loads an attribute file from the program directory, and the palette.
void ui_load_look(std::string_view attribute_file = "ksc.att");

enum class ScreenOnStop { Leave, TextMode };

// Frees the save-under stores, prints the message and any last error, and ends the program.
[[noreturn]] void ui_fatal_stop(ScreenOnStop screen, int exit_code, std::string_view message);
// A failure ("ICON ERR", "INIT ERR", "Durod ERROR"): text mode and kExitFatal.
[[noreturn]] void ui_fatal_stop(std::string_view message);
// Leaving at the user's wish ("EXIT"): text mode and kExitNormal.
[[noreturn]] void ui_exit_with_message(std::string_view message);

}  // namespace kestrel
