// Formatted text and the small string operations that every layer needs. Case is ASCII only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format_text(const char* format, ...);

char to_upper(char c);
char to_lower(char c);
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);
bool equals_ignoring_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

constexpr bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool is_printable(int c) {
    return c >= ' ' && c <= '~';
}

std::string_view trim(std::string_view text);
std::string_view trim_left(std::string_view text);
std::string_view trim_right(std::string_view text);

// Exactly `width` characters: cut, or filled with blanks on the right.
std::string fit_width(std::string_view text, std::size_t width);

// Like substr, but empty instead of an error when the text ends before `first`.
std::string_view columns(std::string_view text, std::size_t first,
                         std::size_t count = std::string_view::npos);

// Every piece between separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);
// The runs of non-blank characters.
std::vector<std::string_view> split_words(std::string_view text);
// Lines ended by LF or CR LF, without their ends.
std::vector<std::string_view> split_lines(std::string_view text);

// A whole number with optional sign and blanks round it; nothing for other text or one that does not fit.
std::optional<int32_t> parse_int(std::string_view text, int base = 10);
// The number at the start of the text, after any blanks; 0 when there is none. Saturates.
int32_t leading_int(std::string_view text);

}  // namespace kestrel
