/*
 * Builds the support files in memory, as a map from file name to bytes, and can also draw the icon
 * sets on one picture for viewing. The palette is read first because the icon sets are drawn with
 * it. Sources are checked while they are converted, and the first wrong one stops the program, so
 * a returned map is complete.
 */
#include "tools/assetgen/support_files.h"

#include "base/text.h"
#include "media/avs_format.h"
#include "tools/assetgen/icon_sets.h"
#include "tools/assetgen/typefaces.h"

namespace kestrel::assetgen {
namespace {

using std::filesystem::path;

constexpr std::size_t kLongestHelpLine = 74;
constexpr std::size_t kHelpViewerLines = 16;
constexpr std::size_t kStylesInFile = 60;
constexpr std::size_t kFieldsOfStyle = 10;
constexpr const char* kAttributeFiles[] = {"KSC.ATT", "KSC6.ATT", "KSCAPTC.ATT"};

void append_line(Bytes& file, std::string_view line) {
    append_bytes(file, text_bytes(line));
    append_bytes(file, text_bytes("\r\n"));
}

// The order of the lines gives the colour numbers: the first line is colour 0, the last colour 15.
// Each part is hexadecimal, so "ff 00 10" becomes 255, 0, 16.
Palette read_palette(const path& assets) {
    const path source = assets / "palette.txt";
    const auto lines = read_source(source);
    Palette palette;
    if (lines.size() != palette.size()) stop(source.string(), "a palette has 16 colours");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const auto part = [&](int index) {
            return static_cast<uint8_t>(lines[i].number(index, 0, UINT8_MAX, 16));
        };
        palette[i] = {part(0), part(1), part(2)};
    }
    return palette;
}

Bytes build_palette(const Palette& palette) {
    Bytes file;
    for (const Rgb& colour : palette)
        append_line(file, format_text("%02x %02x %02x", colour.red, colour.green, colour.blue));
    return file;
}

// Each number is padded to four columns. As none exceeds 255, at least one blank stands before it:
// 7 and 255 give "   7 255". Ten fields make a line of 40 characters before its line end.
Bytes build_attributes(const path& source) {
    const auto lines = read_source(source);
    if (lines.size() != kStylesInFile) stop(source.string(), "an attribute file has 60 styles");
    Bytes file;
    for (const SourceLine& line : lines) {
        std::string numbers;
        for (std::size_t i = 0; i < kFieldsOfStyle; ++i)
            numbers += format_text("%4d", line.number(i, 0, UINT8_MAX));
        append_line(file, numbers);
    }
    return file;
}

// The limit counts bytes, without the line end. A limit of npos lets every line pass.
Bytes build_text(const path& source, std::size_t longest_line) {
    const std::string text = read_file(source);
    Bytes file;
    for (const std::string_view line : split_lines(text)) {
        if (line.size() > longest_line) stop(source.string(), "this line is too long: " + std::string(line));
        append_line(file, line);
    }
    return file;
}

// Only a digit in the very first column starts a topic, so an indented number is ordinary text.
bool starts_topic(std::string_view line) {
    return !line.empty() && is_digit(line.front());
}

// The lines of the index up to its last one that is not blank.
std::size_t index_lines(std::string_view text) {
    // For the lines "0 Index", "a", blank, "b", blank, "1 First", count goes from 1 to 4 and shown
    // stops at 3: the blank between the entries counts, the one after them does not. The heading
    // itself is not counted, and a text without topic 0 gives 0.
    std::size_t count = 0;
    std::size_t shown = 0;
    bool in_index = false;
    for (const std::string_view line : split_lines(text)) {
        if (starts_topic(line)) {
            if (in_index) break;
            in_index = leading_int(line) == 0;
            continue;
        }
        if (!in_index) continue;
        ++count;
        if (!trim(line).empty()) shown = count;
    }
    return shown;
}

// Copies without clipping, so the caller must have made the sheet large enough first.
void paste(Bitmap& sheet, const Bitmap& icon, Point at) {
    for (int y = 0; y < icon.height; ++y) {
        std::copy_n(&icon.pixels[y * icon.width], icon.width, &sheet.pixels[(at.y + y) * sheet.width + at.x]);
    }
}

Bytes encode_ppm(const Bitmap& picture, const Palette& palette) {
    Bytes file;
    append_bytes(file, text_bytes(format_text("P6 %d %d 255\n", picture.width, picture.height)));
    // P6 wants three bytes a pixel, red first, so the record of an Rgb must have just that layout.
    for (const Colour colour : picture.pixels) append_record(file, palette[colour]);
    return file;
}

}  // namespace

Bytes build_help(const path& source) {
    const std::size_t lines = index_lines(read_file(source));
    if (lines > kHelpViewerLines)
        stop(source.string(),
             format_text("the index has %zu lines, and the viewer shows %zu", lines, kHelpViewerLines));
    return build_text(source, kLongestHelpLine);
}

// Names from fonts.txt are used as written, the others made from source names are put in capitals:
// "play.txt" among the icons gives "PLAY.ICN". Two sources that lead to the same name leave only
// the later one.
BuiltFiles build_support_files(const path& assets) {
    const Palette palette = read_palette(assets);
    BuiltFiles files{{"KSC.PAL", build_palette(palette)}};
    for (const SourceLine& line : read_source(assets / "fonts.txt"))
        files[line.word(0)] = build_font(line.word(1));
    // All the attribute files get the same styles.
    for (const char* name : kAttributeFiles) files[name] = build_attributes(assets / "styles.txt");
    for (const AvsKind kind : {AvsKind::Video, AvsKind::Audio}) {
        files[to_upper(avs_template_name(kind))] = avs_header_template(kind);
    }
    for (const path& source : files_in(assets / "icons")) {
        files[to_upper(source.stem().string()) + ".ICN"] = encode_icon_set(draw_icon_set(source, palette));
    }
    for (const path& source : files_in(assets / "help")) {
        files[to_upper(source.filename().string())] = build_help(source);
    }
    for (const path& source : files_in(assets / "text")) {
        files[to_upper(source.filename().string())] = build_text(source, std::string::npos);
    }
    return files;
}

Bytes build_icon_sheet(const path& assets, std::span<const std::string> names) {
    constexpr int kGap = 6;
    constexpr Colour kSheetColour = 3;
    const Palette palette = read_palette(assets);
    Bitmap sheet(kScreenWidth + 2 * kGap, 0);
    for (const path& source : files_in(assets / "icons")) {
        const auto is_this = [&](const std::string& name) {
            return equals_ignoring_case(name, source.stem().string());
        };
        if (!names.empty() && std::ranges::none_of(names, is_this)) continue;
        // Starting at the right edge makes the first icon of each set fail the width test below,
        // which opens a new row.
        Point at{sheet.width, 0};
        for (const Bitmap& icon : draw_icon_set(source, palette)) {
            if (at.x + icon.width > sheet.width) {
                // Half the gap goes above the row and half below. With icons 16 high, the first
                // row starts at y 3 and the sheet becomes 22 high; the next starts at 25 and makes
                // it 44.
                at = {kGap, sheet.height + kGap / 2};
                sheet.height += icon.height + kGap;
                // The width never changes, so growing the pixels keeps the earlier rows in place
                // and colours only the new ones.
                sheet.pixels.resize(sheet.width * sheet.height, kSheetColour);
            }
            paste(sheet, icon, at);
            at.x += icon.width + kGap;
        }
    }
    return encode_ppm(sheet, palette);
}

}  // namespace kestrel::assetgen
