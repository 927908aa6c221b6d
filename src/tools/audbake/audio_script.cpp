/*
 * Parses the sound script from top to bottom: a header, the output names, the mix files up to a
 * blank line, then the channels with their pieces. Each helper refuses what it does not know, and
 * the first refusal ends the parse. The result holds either a whole script or an error text.
 */
#include "tools/audbake/audio_script.h"

#include "base/text.h"
#include "tools/common/script_piece.h"

namespace kestrel {
namespace {

SoundScriptResult fault(std::string text) {
    return {std::nullopt, std::move(text)};
}

// "W16,88200" or "T8,22050"; "X88200" for sound reels of an export.
bool parse_output_kind(std::string_view word, SoundScript& script) {
    // An X word leaves the output at Reels; the byte rate above zero is what tells an export from
    // ordinary reels, whose rate stays 0.
    if (word.starts_with('X')) {
        script.bytes_per_second = leading_int(word.substr(1));
        return script.bytes_per_second > 0;
    }
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos) return false;
    script.output = word[0] == 'W' ? SoundOutput::Wav : SoundOutput::MovieSound;
    // In "W16,88200" the comma is at 3, so two characters, "16", are the bits and the rest is the
    // rate.
    script.bits = leading_int(word.substr(1, comma - 1));
    script.bytes_per_second = leading_int(word.substr(comma + 1));
    return (script.bits == 8 || script.bits == 16) && script.bytes_per_second > 0;
}

bool parse_header(std::string_view line, SoundScript& script) {
    const std::vector<std::string_view> words = split_words(line);
    // Only the first letter of the first word counts: "S2" and "S" both mean stereo.
    if (words.size() < 2 || (words[0][0] != 'M' && words[0][0] != 'S') || !words[1].starts_with('F'))
        return false;
    script.mono = words[0][0] == 'M';
    script.total = leading_int(words[1].substr(1));
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.starts_with('R')) {
            script.fps = leading_int(word.substr(1));
        } else if (word.starts_with('P')) {
            // P words are accepted and ignored; any other unknown word must be a valid output kind
            // or the header fails.
            continue;
        } else if (!parse_output_kind(word, script)) {
            return false;
        }
    }
    return script.total > 0 && script.fps > 0 && script.fps <= 30;
}

// "120: AUDR008, 200 @ 50", with nothing after the source frame.
std::optional<SoundPiece> parse_piece(std::string_view line) {
    const std::optional<ScriptPiece> piece = tool_parse_piece(line);
    if (!piece || !piece->name.starts_with("AUD") || !piece->marks.empty()) return std::nullopt;
    // The side letter is passed on unchecked, so users of a piece must expect one that names no
    // side.
    return SoundPiece{piece->record, piece->name[3], piece->file, piece->length, piece->source};
}

}  // namespace

SoundScriptResult bake_parse_script(std::string_view text) {
    const std::vector<std::string_view> lines = split_lines(text);
    SoundScript script;
    if (lines.size() < 2 || !parse_header(lines[0], script)) return fault("Malformed sound script header");
    for (std::string_view name : split_words(lines[1])) script.outputs.emplace_back(name);
    if (script.outputs.empty()) return fault("The sound script names no output file");
    std::size_t next = 2;
    // Ends at the first blank line. Without that blank, a CHANNEL line would be taken for a mix
    // file name.
    std::vector<std::string> mix_files;
    while (next < lines.size() && !trim(lines[next]).empty()) mix_files.emplace_back(trim(lines[next++]));
    for (; next < lines.size(); ++next) {
        const std::string_view line = trim(lines[next]);
        if (line.empty()) continue;
        if (line.starts_with("CHANNEL ")) {
            // Mix files go to channels by position, not by the number after CHANNEL: the second
            // CHANNEL line gets the second file. A channel beyond the list gets an empty name.
            const std::size_t index = script.channels.size();
            script.channels.push_back(
                {leading_int(line.substr(8)), index < mix_files.size() ? mix_files[index] : ""});
            continue;
        }
        const std::optional<SoundPiece> piece = parse_piece(line);
        // A piece needs a channel to belong to, so one before the first CHANNEL line is an error
        // too.
        if (!piece || script.channels.empty())
            return fault(format_text("Malformed sound script line %zu", next + 1));
        script.channels.back().pieces.push_back(*piece);
    }
    if (script.channels.empty()) return fault("The sound script has no channel");
    return {std::move(script), {}};
}

}  // namespace kestrel
