// Putting media files into the deck. Using this links FFmpeg's libraries.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kestrel {

struct TapeLoad {
    bool loaded = false;  // false: no file could be used, and the deck keeps the tape that it had
    std::vector<std::string> problems;  // for the user, one line each
};

// Splices the files, which are host paths, into one tape and inserts it. No paths means the built-in tape.
TapeLoad deck_load_tapes(std::span<const std::string> paths);

}  // namespace kestrel
