// Splitting labels and messages into lines, and measuring them in characters.
#pragma once

#include <string_view>
#include <vector>

namespace kestrel {

// Every line, empty ones included. A separator at the very end starts no further line.
std::vector<std::string_view> ui_text_lines(std::string_view text, char separator = '\n');

// Empty lines are not counted.
int ui_text_line_count(std::string_view text);
int ui_text_longest_line(std::string_view text);
// The characters in the first `lines` lines, without their separators.
int ui_text_prefix_length(std::string_view text, char separator, int lines);

}  // namespace kestrel
