/*
 * Turns single lines of the three capture logs into records, and gives nothing for a line that
 * breaks the layout or a range. The name line is read by fixed columns, the time-code line by
 * words, and the take line by '|' first and words second. Record file numbers pass one shared
 * check in all three, and frame numbers another.
 */
#include "tools/ks5sv/capture_logs.h"

#include <vector>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr int kHighestFileNumber = 999;
constexpr int kAllStreams = 7;

std::optional<int> file_number(std::string_view word) {
    const std::optional<int32_t> number = parse_int(word);
    if (!number || *number < 0 || *number > kHighestFileNumber) return std::nullopt;
    return *number;
}

std::optional<int32_t> frames(std::string_view word) {
    const std::optional<int32_t> number = parse_int(word);
    if (!number || *number < 0) return std::nullopt;
    return number;
}

}  // namespace

// Columns 0 to 2 hold the number and column 3 must be a blank, so "007 Harbour   " gives 7 and
// "Harbour". A blank name is accepted.
std::optional<CapturedName> cap_parse_name_line(std::string_view line) {
    const std::optional<int> number = file_number(columns(line, 0, 3));
    if (!number || line.size() < 4 || line[3] != ' ') return std::nullopt;
    return CapturedName{*number, std::string(trim(columns(line, 4)))};
}

std::optional<CapturedRun> cap_parse_code_line(std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    if (words.size() != 7) return std::nullopt;
    const std::optional<int> record = file_number(words[0]);
    const std::optional<int> tape = file_number(words[1]);
    const std::optional<int32_t> start = frames(words[2]);
    const std::optional<int32_t> end = frames(words[3]);
    const std::optional<int32_t> code = frames(words[4]);
    const std::optional<int32_t> drop = parse_int(words[5]);
    const std::optional<int32_t> streams = parse_int(words[6]);
    if (!record || !tape || !start || !end || !code || !drop || !streams) return std::nullopt;
    // The end is exclusive, so a run of no frames is refused, as is one without a stream.
    if (*end <= *start || (*drop != 0 && *drop != 1) || *streams < 1 || *streams > kAllStreams)
        return std::nullopt;
    return CapturedRun{*record, *tape, *start, *end, *code, *drop == 1, *streams};
}

std::optional<CapturedTake> cap_parse_take_line(std::string_view line) {
    const std::vector<std::string_view> parts = split(line, '|');
    if (parts.size() < 4) return std::nullopt;
    const std::vector<std::string_view> words = split_words(parts[0]);
    if (words.size() != 3) return std::nullopt;
    const std::optional<int> record = file_number(words[0]);
    const std::optional<int32_t> in = frames(words[1]);
    const std::optional<int32_t> out = frames(words[2]);
    // Unlike a run, a take may have no length: out equal to in passes.
    if (!record || !in || !out || *out < *in) return std::nullopt;
    // A description may hold the separator itself.
    std::string description(parts[3]);
    // "Wide|left" arrives as two parts, and the loop puts the bar back between them.
    for (std::size_t i = 4; i < parts.size(); ++i) description.append("|").append(parts[i]);
    return CapturedTake{*record,
                        *in,
                        *out,
                        std::string(trim_right(parts[1])),
                        std::string(trim(parts[2])),
                        std::string(trim(description))};
}

}  // namespace kestrel
