// AUDBAKE: mixes the sound that audio.dvi describes into sound reels, a WAV file or the sound of a movie, and
// leaves audio.out: "No Error" or what went wrong. The sound of a movie is a WAV file for the picture tool.
// Then it starts the program named after the script.
//
//     AUDBAKE audio.dvi picmrg video.dvi ks1 1
#pragma once

#include <string>

#include "platform/machine/program.h"

namespace kestrel {

constexpr std::string_view kBakeResultFile = "audio.out";

// Carries out the script's text in the current directory: what went wrong, or nothing.
std::string bake_run(std::string_view script);

int audbake_main(const Arguments& arguments);

}  // namespace kestrel
