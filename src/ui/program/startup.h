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
