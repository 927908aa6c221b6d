// A piece line of the scripts that the main menu leaves for the sound and picture tools: where in the record
// the piece stands, the file it comes from, how many frames and from which of the file's frames.
//
//     120: AUDR008, 200 @ 50        at record 120, 200 frames of AUDR008.AVS from its frame 50
//     165: REEL006, 120 @ 2015 Z    a mark after the source frame: here a freeze
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrel {

struct ScriptPiece {
    int32_t record = 0;
    std::string_view name;  // seven letters, as "AUDR008"
    int file = 0;           // the number that ends the name
    int32_t length = 0;
    int32_t source = 0;
    std::vector<std::string_view> marks;  // the words after the source frame
};

// Nothing when the line is not of that shape, or a count is negative. The views point into the line.
std::optional<ScriptPiece> tool_parse_piece(std::string_view line);

}  // namespace kestrel
