/*
 * Cuts text at a separator into views and derives line counts and widths from the pieces. No
 * characters are copied, so the text must outlive the lines returned.
 */
#include "ui/draw/text_lines.h"

#include <algorithm>

namespace kestrel {

// Empty text gives no lines, "a\n" gives one and "a\n\nb" gives three, the middle one empty.
std::vector<std::string_view> ui_text_lines(std::string_view text, char separator) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

int ui_text_line_count(std::string_view text) {
    const std::vector<std::string_view> lines = ui_text_lines(text);
    return static_cast<int>(
        std::ranges::count_if(lines, [](std::string_view line) { return !line.empty(); }));
}

int ui_text_longest_line(std::string_view text) {
    std::size_t longest = 0;
    for (const std::string_view line : ui_text_lines(text)) longest = std::max(longest, line.size());
    return static_cast<int>(longest);
}

// Asking for more lines than there are measures them all, and zero or less gives 0. Two lines of
// "ab\ncd" give 4.
int ui_text_prefix_length(std::string_view text, char separator, int lines) {
    std::size_t length = 0;
    const std::vector<std::string_view> all = ui_text_lines(text, separator);
    for (int i = 0; i < lines && i < static_cast<int>(all.size()); ++i) length += all[i].size();
    return static_cast<int>(length);
}

}  // namespace kestrel
