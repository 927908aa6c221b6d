// The command-line options that `kestrel` and the test driver have in common.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/program.h"

namespace kestrel {

inline constexpr std::string_view kStudioOptionsHelp =
    "  --studio DIR      the folder that holds your disks and settings; it is made on first use\n"
    "                    (default: $XDG_DATA_HOME/kestrel)\n"
    "  --tape FILE       a media file to put in the tape deck; several are spliced together\n"
    "  --program 'NAME [ARGUMENT]...'\n"
    "                    start one of Kestrel's programs in place of the main menu\n"
    "  --help            show this text\n";

struct StudioOptions {
    std::filesystem::path studio;
    std::vector<std::string> tapes;
    std::string command;  // the first program and its arguments
    bool help = false;
    Arguments others;   // what is none of those, in order
    std::string error;  // empty when the options are good
};

StudioOptions studio_parse_options(const Arguments& arguments);

}  // namespace kestrel
