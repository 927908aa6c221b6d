// The steps with which the five programs start. They leave through ui/program/launcher.h.
//
//     program_start_screen(arguments, {.help = {"kshelp1.hlp"}});
//     menu_catalog_attach();                  // or program_start_engine()
//     ui_open_desktop(menu_title());
//     program_check_ems();
//     const int icons = program_load_icons("ks1c.icn");
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/machine/program.h"
#include "ui/boxes/help.h"
#include "ui/options.h"

namespace kestrel {

struct ProgramScreen {
    ToolkitOptions toolkit{};
    std::string attribute_file = "ksc.att";
    HelpBook help{};
};

// Starts graphics, the look, the tables and input. From here on F1 gives help, and messages can be shown.
void program_start_screen(const Arguments& arguments, const ProgramScreen& screen);

// The current directory without its drive and first backslash.
std::string program_job_name();
// The title line of the two menus.
std::string menu_title();

// Attaches the catalogue without the engine. A failure is shown, and the program may go on.
bool menu_catalog_attach();

// Starts the engine with program_rtv_fatal_error as its fatal hook. False when there is no catalogue.
[[nodiscard]] bool program_start_engine(const EngineOptions& options = {});
[[noreturn]] void program_rtv_fatal_error(int16_t code);

// Whether the workstation has expanded memory. Its lack is shown.
bool program_check_ems();

struct IconFailure {
    std::string heading = "Error: Icons not loaded.";  // an empty text stands for the file's path
    std::string message{};
    std::string last_words = "Icon Error";
};

// Loads a set from the program directory and gives its slot, or shows the failure and stops the program.
int program_load_icons(std::string_view file, const IconFailure& failure = {});

// Shows the message, stops the engine if it runs, and ends the program as failed.
[[noreturn]] void program_give_up(std::string_view heading, std::string_view message,
                                  std::string_view last_words);

}  // namespace kestrel
