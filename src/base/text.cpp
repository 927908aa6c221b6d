/*
 * Formats, compares, cuts and parses short texts without keeping any state between calls. The
 * trimming, column and splitting functions return views into the caller's characters, so that text
 * must outlive their results, while the case and width functions return copies. Line splitting
 * builds on the plain split, word splitting on the left trim, and both number readers drop blanks
 * and a plus sign before std::from_chars sees the text.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace kestrel {
namespace {

// std::from_chars takes a minus sign but no plus, so "+5" becomes "5". "+-5" and a lone "+" keep
// their plus and so fail to parse.
std::string_view without_plus(std::string_view text) {
    const bool has_plus = text.size() > 1 && text[0] == '+' && text[1] != '-';
    return has_plus ? text.substr(1) : text;
}

}  // namespace

std::string format_text(const char* format, ...) {
    constexpr std::size_t kUsualRoom = 128;
    char usual[kUsualRoom];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the full length even when it cuts the text; an error, which is negative,
    // becomes an empty text.
    const auto length =
        static_cast<std::size_t>(std::max(0, std::vsnprintf(usual, kUsualRoom, format, arguments)));
    va_end(arguments);
    // 127 characters at most fit here, since the NUL takes the last place.
    if (length < kUsualRoom) return {usual, length};

    std::string text(length, '\0');
    // The first vsnprintf used up the arguments, so they must be started anew.
    va_start(arguments, format);
    std::vsnprintf(text.data(), length + 1, format, arguments);
    va_end(arguments);
    return text;
}

char to_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char to_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string to_upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_upper(c);
    return result;
}

std::string to_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_lower(c);
    return result;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return to_upper(x) == to_upper(y); });
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix stays shorter after substr, and the unequal lengths compare
    // as false.
    return equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

std::string_view trim_left(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trim_right(std::string_view text) {
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    return trim_left(trim_right(text));
}

std::string fit_width(std::string_view text, std::size_t width) {
    std::string result(text);
    result.resize(width, ' ');
    return result;
}

std::string_view columns(std::string_view text, std::size_t first, std::size_t count) {
    // substr throws when it starts past the end, hence the limit.
    return text.substr(std::min(first, text.size()), count);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The rest after the last separator, even if empty, so the result has at least one piece.
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    for (text = trim_left(text); !text.empty(); text = trim_left(text)) {
        const auto length =
            static_cast<std::size_t>(std::find_if(text.begin(), text.end(), is_space) - text.begin());
        words.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return words;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    auto lines = split(text, '\n');
    // Drops only the empty piece after a final LF: "a\n\n" gives "a" and "", and an empty text
    // gives no lines.
    if (lines.back().empty()) lines.pop_back();
    for (auto& line : lines) {
        if (line.ends_with('\r')) line.remove_suffix(1);
    }
    return lines;
}

std::optional<int32_t> parse_int(std::string_view text, int base) {
    text = without_plus(trim(text));
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    // Stopping before the end is a failure too, so "12x" gives nothing.
    if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

int32_t leading_int(std::string_view text) {
    text = without_plus(trim_left(text));
    int32_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        // Out of range implies that digits were read, so front() exists.
        return text.front() == '-' ? std::numeric_limits<int32_t>::min()
                                   : std::numeric_limits<int32_t>::max();
    }
    return value;
}

}  // namespace kestrel
