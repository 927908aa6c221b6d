/*
 * Cuts a script line at its first colon, comma and at sign, and reads the numbers between them. A
 * line with a missing separator or an unreadable number is rejected whole.
 */
#include "tools/common/script_piece.h"

#include "base/text.h"

namespace kestrel {
namespace {

constexpr std::size_t kNameLength = 7;
constexpr std::size_t kNumberAt = 4;  // "REEL006", "AUDR008", "SFXV002"

}  // namespace

std::optional<ScriptPiece> tool_parse_piece(std::string_view line) {
    const std::size_t colon = line.find(':');
    const std::size_t comma = line.find(',');
    const std::size_t at = line.find('@');
    if (colon == std::string_view::npos || comma == std::string_view::npos || at == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = trim(line.substr(colon + 1, comma - colon - 1));
    // The exact length makes the fixed offset below valid: "AUDR008" yields "008", which is file
    // 8.
    if (name.size() != kNameLength) return std::nullopt;
    std::vector<std::string_view> tail = split_words(line.substr(at + 1));
    const std::optional<int32_t> record = parse_int(trim(line.substr(0, colon)));
    const std::optional<int32_t> file = parse_int(name.substr(kNumberAt));
    const std::optional<int32_t> length = parse_int(trim(line.substr(comma + 1, at - comma - 1)));
    const std::optional<int32_t> source = tail.empty() ? std::nullopt : parse_int(tail[0]);
    // Length and source must not be negative; the record position is not held to that.
    if (!record || !file || !length || !source || *length < 0 || *source < 0) return std::nullopt;
    // The first word was the source frame, so "2015 Z" leaves just the mark "Z".
    tail.erase(tail.begin());
    return ScriptPiece{*record, name, *file, *length, *source, std::move(tail)};
}

}  // namespace kestrel
