// PICMRG: makes the pictures that video.dvi describes into a reel, an AVS export or a movie with the sound
// that the sound tool left, and leaves video.out: "No Error" and the statistics, or what went wrong. Then it
// starts the program named after the script.
//
//     PICMRG video.dvi ks1 1
#pragma once

#include <string>

#include "platform/machine/program.h"

namespace kestrel {

constexpr std::string_view kMergeResultFile = "video.out";

// Carries out the script's text in the current directory; the text for video.out.
std::string merge_run(std::string_view script);

int picmrg_main(const Arguments& arguments);

}  // namespace kestrel
