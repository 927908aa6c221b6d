/*
 * Turns the text of a picture script into a PictureScript. The first four lines have fixed roles:
 * header, output path, overlay list and sound. Every later line that is not blank must be a piece,
 * and the first bad one ends the parse with an error instead of a partial script.
 */
#include "tools/picmrg/video_script.h"

#include "base/text.h"
#include "tools/common/script_piece.h"

namespace kestrel {
namespace {

PictureScriptResult fault(std::string text) {
    return {std::nullopt, std::move(text)};
}

// The fields are filled in before the ranges are checked, so the script is usable only when this
// returns true.
bool parse_header(std::string_view line, PictureScript& script) {
    const std::vector<std::string_view> words = split_words(line);
    if (words.size() < 4 || !words[0].starts_with('F') || !words[1].starts_with('R') ||
        !words[2].starts_with('X') || !words[3].starts_with('Y'))
        return false;
    script.total = leading_int(words[0].substr(1));
    script.fps = leading_int(words[1].substr(1));
    script.width = leading_int(words[2].substr(1));
    script.height = leading_int(words[3].substr(1));
    // The letters after the sizes stand in fixed columns: recompression, then the kind of movie.
    const std::string_view rest = line.size() > 0 ? line.substr(line.find(words[3]) + words[3].size()) : "";
    // Counted from just after the height: in "Y240 C A" the C is at 1 and the A at 3, and "Y240
    // A" has a space at 1, so nothing is recompressed.
    script.recompress_all = rest.size() > 1 && rest[1] == 'C';
    const char kind = rest.size() > 3 ? rest[3] : ' ';
    script.output = kind == 'A' ? PictureOutput::Avi : kind == 'Q' ? PictureOutput::Mov : PictureOutput::Avs;
    return script.total > 0 && script.fps > 0 && script.fps <= 30 && script.width >= 32 &&
           script.width <= kPictureWidth && script.height >= 30 && script.height <= kPictureHeight;
}

// "135: SFXV002, 30 @ 0" or "165: REEL006, 120 @ 2015 Z"
std::optional<PicturePiece> parse_piece(std::string_view line) {
    const std::optional<ScriptPiece> piece = tool_parse_piece(line);
    if (!piece) return std::nullopt;
    const bool effect = piece->name.starts_with("SFXV");
    if (!effect && !piece->name.starts_with("REEL")) return std::nullopt;
    // Z counts only as the first mark after the source frame.
    const bool freeze = !piece->marks.empty() && piece->marks[0] == "Z";
    return PicturePiece{piece->record, effect, piece->file, piece->length, piece->source, freeze};
}

}  // namespace

// A piece at 135 with length 30 covers frames 135 to 164. If pieces overlap, the earlier one in
// the script wins.
const PicturePiece* PictureScript::piece_at(int32_t frame) const {
    for (const PicturePiece& piece : pieces) {
        if (frame >= piece.record && frame < piece.record + piece.length) return &piece;
    }
    return nullptr;
}

PictureScriptResult merge_parse_script(std::string_view text) {
    const std::vector<std::string_view> lines = split_lines(text);
    PictureScript script;
    if (lines.size() < 4 || !parse_header(lines[0], script)) return fault("Malformed picture script header");
    script.output_path = std::string(trim(lines[1]));
    script.overlay_list = std::string(trim(lines[2]));
    const std::vector<std::string_view> sound = split_words(lines[3]);
    // Only the first word is the path; a blank line leaves the sound empty.
    if (!sound.empty()) script.sound = std::string(sound[0]);
    if (script.output_path.empty()) return fault("The picture script names no output file");
    for (std::size_t i = 4; i < lines.size(); ++i) {
        if (trim(lines[i]).empty()) continue;
        const std::optional<PicturePiece> piece = parse_piece(lines[i]);
        if (!piece) return fault(format_text("Malformed picture script line %zu", i + 1));
        script.pieces.push_back(*piece);
    }
    return {std::move(script), {}};
}

}  // namespace kestrel
