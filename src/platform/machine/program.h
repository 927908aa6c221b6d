// The life of a program: start, environment, hand-over, running another program, and the end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// What follows the program's name on its command line.
using Arguments = std::vector<std::string>;

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFatal = 8;

// The whole of every main():
//     int main(int argc, char** argv) { return kestrel::machine_main(argc, argv, kestrel::editor_main); }
// It joins the workstation that started the process, or says how to start one, and ends with the body's
// result.
int machine_main(int argc, char** argv, int (*body)(const Arguments& arguments));

// "ks3" for "C:\KESTREL\KS3.EXE " and the like: no directory, extension, blanks or capitals.
std::string machine_program_name(std::string_view path);
// The name of the running program in that form.
std::string machine_running_program();
// Whether the name, in any of those forms, is one of our own executables. No other program can be started.
bool machine_program_exists(std::string_view program);

// Replaces the running program. Returns only on failure, with nothing released: 2 when there is no such
// program.
int machine_exec(std::string_view program, const Arguments& arguments);
// Runs a program and waits for it (and for those that it hands over to). Its exit code; nothing if it cannot
// start.
std::optional<int> machine_run(std::string_view program, const Arguments& arguments);
// Ends the program. When it was the last one, `kestrel` prints the message and ends with the code.
[[noreturn]] void machine_exit(int code, std::string_view last_message = {});

// Whether the user has asked, by closing the window, that the programs end. A program that the user then
// tells to stay, as when it asks about unsaved work, withdraws the request.
bool machine_close_requested();
void machine_withdraw_close();

// Runs `hook` whenever another program may be about to use the workstation (before an exec, a run and the
// end): the place to write back and forget cached data.
void machine_on_program_switch(std::function<void()> hook);

// The environment, shared by all programs. A studio sets METAPATH, PATH, TMP and COMSPEC.
std::optional<std::string> machine_getenv(std::string_view name);
// An empty value removes the variable. False when the environment is full.
bool machine_setenv(std::string_view name, std::string_view value);

}  // namespace kestrel
