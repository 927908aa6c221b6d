// What the small tools share: the text screen that they talk on, and the way back to a menu.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/machine/program.h"

namespace kestrel {

// The character that the Esc key gives.
constexpr int kEscape = 27;

// Leaves graphics for the text screen and clears it.
void tool_open_text_screen(std::string_view heading);

// Asks a question that is answered with Y or N on the keyboard; Esc is N.
bool tool_ask_yes(std::string_view question);
void tool_wait_for_key();

// For a tool that works through the frames of a programme: shows "Making frame 30 of 300  (Esc stops)" (with
// `doing` first) at every thirtieth frame, and whether Esc has been pressed. Another key is taken and
// ignored.
bool tool_stopped(std::string_view doing, int32_t frame, int32_t total);

// A program to go on with, and its arguments.
struct NextProgram {
    std::string program;
    Arguments arguments{};
};

// Replaces the tool by the program; through kinload when there is no catalogue yet. Returns only when it
// could not be started, after saying so.
void tool_hand_over(const NextProgram& next);
[[noreturn]] void tool_hand_over_or_exit(const NextProgram& next);

// A tool that carries out the script file named first and leaves the text of its result in a file, "No Error"
// and what it made or else what went wrong; then it starts the program named after the script with the
// arguments after that. Without a program its exit code says whether it succeeded.
//
//     PICMRG video.dvi ks1 1
struct ScriptTool {
    std::string_view name;  // as typed: "PICMRG"
    std::string_view heading;
    std::string_view result_file;
    std::function<std::string(std::string_view script)> run;  // from the script's text, the result's
};
int tool_script_main(const ScriptTool& tool, const Arguments& arguments);

}  // namespace kestrel
