#include "tools/picmrg/video_script.h"

#include "base/text.h"

namespace kestrel {
namespace {

PictureScriptResult fault(std::string text) {
    return {std::nullopt, std::move(text)};
}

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
    script.recompress_all = rest.size() > 1 && rest[1] == 'C';
    const char kind = rest.size() > 3 ? rest[3] : ' ';
    script.output = kind == 'A' ? PictureOutput::Avi : kind == 'Q' ? PictureOutput::Mov : PictureOutput::Avs;
    return script.total > 0 && script.fps > 0 && script.fps <= 30 && script.width >= 32 &&
           script.width <= kPictureWidth && script.height >= 30 && script.height <= kPictureHeight;
}

// "135: SFXV002, 30 @ 0" or "165: REEL006, 120 @ 2015 Z"
std::optional<PicturePiece> parse_piece(std::string_view line) {
    const std::size_t colon = line.find(':');
    const std::size_t comma = line.find(',');
    const std::size_t at = line.find('@');
    if (colon == std::string_view::npos || comma == std::string_view::npos || at == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = trim(line.substr(colon + 1, comma - colon - 1));
    if (name.size() != 7 || (!name.starts_with("REEL") && !name.starts_with("SFXV"))) return std::nullopt;
    const std::vector<std::string_view> tail = split_words(line.substr(at + 1));
    const std::optional<int32_t> record = parse_int(trim(line.substr(0, colon)));
    const std::optional<int32_t> file = parse_int(name.substr(4));
    const std::optional<int32_t> length = parse_int(trim(line.substr(comma + 1, at - comma - 1)));
    const std::optional<int32_t> source = tail.empty() ? std::nullopt : parse_int(tail[0]);
    if (!record || !file || !length || !source || *length < 0 || *source < 0) return std::nullopt;
    return PicturePiece{*record, name.starts_with("SFXV"),         *file, *length,
                        *source, tail.size() > 1 && tail[1] == "Z"};
}

}  // namespace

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
