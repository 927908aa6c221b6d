// Handing over to the next program. Each launch releases what this program holds and replaces it; when the
// next one cannot be started, this one stops with "spawn error" and kExitFatal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/draw/image_set.h"

namespace kestrel {

// One of:  "ks2"                        a program in the program directory
//          "kinload 1 ks3"              through kinload, unless the catalogue is there already
//          "dskinit  00000010 ks1   2"  an optical tool, its drive mask and the next program, in fixed
//          columns
using ChainCommand = std::string_view;

struct Launch {
    std::string program{};
    std::vector<std::string> arguments{};  // the first is the program's own name

    bool operator==(const Launch&) const = default;
};

// What a command starts. `directory` is empty or ends in a backslash.
Launch sys_chain_launch(ChainCommand command, std::string_view directory, bool catalog_present);

// An empty command leaves to DOS with "EXIT".
[[noreturn]] void sys_chain_program(ChainCommand command, int image_set = kNoImageSet);
// Stops input and frees the image set, the tables and the program's expanded memory.
void sys_release_for_chain(int image_set = kNoImageSet);
// Releases, frees the save-under stores and starts exactly this.
[[noreturn]] void sys_launch(const Launch& launch, int image_set = kNoImageSet);

[[noreturn]] void sys_run_with_arg(std::string_view program, int image_set, std::string_view argument);
// Releases as that does, then starts NAME.exe from the program directory or else by its bare name. Gives the
// error of the second try when neither starts.
int sys_try_run_with_arg(std::string_view program, int image_set, std::string_view argument);
// Leaves graphics for the text screen, cleared.
void sys_text_screen();
[[noreturn]] void sys_run_reel_player(int image_set);
[[noreturn]] void sys_run_reelshow(int image_set);
[[noreturn]] void sys_run_backup();
[[noreturn]] void sys_run_restore();
[[noreturn]] void sys_run_volume_setup(int format, char drive);
[[noreturn]] void sys_run_setup();
// Exports the work still, or with `reel` every frame of that reel.
[[noreturn]] void sys_run_still_export(std::string_view file, std::string_view format,
                                       std::optional<int> reel);
// Runs each command line that is not empty, then starts the main menu in Utilities through kinload.
[[noreturn]] void sys_run_commands_then_menu(const std::vector<std::string>& commands);
[[noreturn]] void sys_run_audio_import(int reel, char drive);

// The expanded-memory handle "KsFiles!", which outlives every program.
bool sys_catalog_present();
bool sys_catalog_release();

}  // namespace kestrel
