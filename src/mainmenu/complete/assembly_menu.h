// "RTV Assemble": an EDL made into a new reel for further editing, or exported as a movie or sound file, by
// writing the scripts and handing over to the tools that carry them out.
#pragma once

#include <optional>
#include <string>

#include "mainmenu/complete/assembly_results.h"
#include "mainmenu/complete/assembly_scripts.h"
#include "mainmenu/complete/assembly_settings.h"

namespace kestrel {

enum class AssemblyGoal { Editing, Export };

// The scripts that an assembly of the EDL into `directory` (such as "C:\JOB") needs, as the settings ask.
struct AssemblyPlan {
    std::optional<Script> audio;
    std::optional<Script> video;
    std::string command;  // the hand-over to the tools, ending with the way back to the main menu
    std::optional<ResultBox> refusal;  // why an export makes nothing
};
// An export from the content takes sound and pictures where the EDL has them, else where the settings ask.
AssemblyPlan asm_plan(const EdlChains& edl, int edl_number, AssemblyGoal goal,
                      const AssemblySettings& settings, const std::string& directory, int system_rate,
                      bool from_content = true);

void asm_assemble_menu();

// The hard drive whose job directory takes the new files, by the time that each can still hold at `rate`
// frames a second; C: without asking when it is the only one. Nothing when cancelled.
std::optional<char> asm_pick_destination_drive(int rate, int help_topic = 0);

}  // namespace kestrel
