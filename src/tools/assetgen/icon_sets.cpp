/*
 * Draws a set of icons from a text source and packs it into the bytes of an image set file.
 * draw_icon_set goes through the lines in order: settings such as the ink hold for the lines after
 * them, an icon line adds a bitmap, and drawing lines go to the newest bitmap through an
 * IconPainter. encode_icon_set then lays the icons side by side, splits their colours into bit
 * planes and run-length codes each row.
 */
#include "tools/assetgen/icon_sets.h"

#include "platform/graphics/font.h"
#include "tools/assetgen/icon_painter.h"
#include "tools/assetgen/source.h"
#include "tools/assetgen/typefaces.h"
#include "ui/image_set_format.h"

namespace kestrel::assetgen {
namespace {

constexpr int kLastColour = kScreenColours - 1;

std::vector<Point> points_of(const SourceLine& line, std::size_t at_least) {
    std::vector<Point> points;
    // The numbers after the verb go in pairs: 2 3 10 12 gives (2, 3) and (10, 12). While there are
    // too few points the loop runs on past the last word, so that line.number is asked for the
    // missing ones and callers can index the list.
    for (std::size_t i = 1; i < line.words.size() || points.size() < at_least; i += 2) {
        points.push_back(
            {line.number(i, -kScreenWidth, kScreenWidth), line.number(i + 1, -kScreenWidth, kScreenWidth)});
    }
    return points;
}

Rect rect_of(const SourceLine& line) {
    const auto corners = points_of(line, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

Point centred(const SourceLine& line, const Bitmap& icon, int width, int height) {
    // A glyph of 24 in an icon 32 wide starts at 4, or at 7 when the option x is 3. Text wider
    // than the icon gets a negative corner, and blend drops the pixels that fall outside.
    return {(icon.width - width) / 2 + line.option("x", 0), (icon.height - height) / 2 + line.option("y", 0)};
}

void draw_glyph(const SourceLine& line, const Bitmap& icon, IconPainter& painter) {
    // Three quarters of the shorter side: 24 in an icon of 32 by 40.
    const int size = line.option("size", std::min(icon.width, icon.height) * 3 / 4);
    const auto coverage = render_icon_glyph(line.word(1), size);
    if (!coverage) stop(line.place, "there is no glyph \"" + line.word(1) + '"');
    const Point corner = centred(line, icon, size, size);
    for (int i = 0; i < size * size; ++i) {
        painter.blend({corner.x + i % size, corner.y + i / size}, coverage->levels[i] / 255.0);
    }
}

const Font& font_of(const SourceLine& line) {
    // Built at the first call and kept, which is what lets the function return a reference.
    static const std::map<std::string, Font> fonts = {{"plain", *Font::parse(build_font("8x13"))},
                                                      {"bold", *Font::parse(build_font("8x13B"))},
                                                      {"small", *Font::parse(build_font("5x8"))}};
    const auto font = fonts.find(line.options.contains("font") ? line.options.at("font") : "plain");
    if (font == fonts.end()) stop(line.place, "there is no such font");
    return font->second;
}

void draw_text(const SourceLine& line, const Bitmap& icon, IconPainter& painter) {
    const Font& font = font_of(line);
    std::string text = line.word(1);
    for (std::size_t i = 2; i < line.words.size(); ++i) text += ' ' + line.words[i];
    const int width = font.width() * static_cast<int>(text.size());
    const Point corner = centred(line, icon, width, font.height());
    for (int y = 0; y < font.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            painter.blend({corner.x + x, corner.y + y},
                          font.ink(text[x / font.width()], x % font.width(), y));
        }
    }
}

void draw_frame(const Rect& r, IconPainter& painter) {
    for (const int y : {r.top, r.bottom}) painter.fill(Rect{r.left, y, r.right, y});
    for (const int x : {r.left, r.right}) painter.fill(Rect{x, r.top, x, r.bottom});
}

void draw(const SourceLine& line, Bitmap& icon, const Palette& palette, int usual_ink) {
    // The mask keeps an ink option within the palette: 17 becomes 1.
    IconPainter painter(icon, palette, line.option("ink", usual_ink) & kLastColour);
    const std::string& verb = line.word(0);
    if (verb == "glyph") return draw_glyph(line, icon, painter);
    if (verb == "text") return draw_text(line, icon, painter);
    if (verb == "box") return painter.fill(rect_of(line));
    if (verb == "frame") return draw_frame(rect_of(line), painter);
    if (verb == "oval") return painter.fill(oval_shape(rect_of(line)));
    if (verb == "line") return painter.fill(line_shape(points_of(line, 2)[0], points_of(line, 2)[1]));
    if (verb == "polygon") return painter.fill(polygon_shape(points_of(line, 3)));
    stop(line.place, "cannot draw \"" + verb + '"');
}

Bytes plane_row(const Bitmap& icon, int plane, int y) {
    Bytes row(divide_rounding_up(icon.width, 8));
    for (int x = 0; x < icon.width; ++x) {
        // The leftmost pixel is the highest bit: pixel 10 lies in byte 1 as 0x20.
        if (icon.at({x, y}) >> plane & 1) row[x / 8] |= 0x80 >> x % 8;
    }
    return row;
}

void append_runs(Bytes& file, ByteView row) {
    while (!row.empty()) {
        const std::size_t longest = std::min<std::size_t>(row.size(), kIssRunCount);
        // A run is either one byte repeated or a stretch in which neighbours differ. 5 5 5 7 8 8
        // becomes three times 5, then 7 8 as they stand, then a single 8, because a stretch takes
        // in the first byte of a pair before it meets the second. A lone last byte has no
        // neighbour to compare and goes as a stretch of one.
        const bool repeats = longest > 1 && row[0] == row[1];
        std::size_t length = 1;
        while (length < longest && (row[length] == row[length - 1]) == repeats) ++length;
        file.push_back(static_cast<uint8_t>(repeats ? kIssRepeat | length : length));
        append_bytes(file, row.first(repeats ? 1 : length));
        row = row.subspan(length);
    }
}

}  // namespace

std::vector<Bitmap> draw_icon_set(const std::filesystem::path& source, const Palette& palette) {
    std::vector<Bitmap> icons;
    Bitmap blank(0, 0);
    Colour background = 0;
    int ink = 0;
    for (const SourceLine& line : read_source(source)) {
        const std::string& verb = line.word(0);
        // The size is fixed once there is an icon, since the whole set shares one header; a later
        // size line falls through to draw, which stops at it.
        if (verb == "size" && icons.empty()) {
            blank = Bitmap(line.number(1, 1, kScreenWidth), line.number(2, 1, kScreenHeight));
        } else if (verb == "background") {
            background = static_cast<Colour>(line.number(1, 0, kLastColour));
        } else if (verb == "ink") {
            ink = line.number(1, 0, kLastColour);
        } else if (verb == "icon" && blank.width > 0) {
            // The icon takes the background set by then; a later background line changes only the
            // icons that follow.
            std::ranges::fill(icons.emplace_back(blank).pixels, background);
        } else if (icons.empty()) {
            stop(line.place, "a set starts with its size and then an icon");
        } else {
            draw(line, icons.back(), palette, ink);
        }
    }
    if (icons.empty()) stop(source.string(), "the set has no icon");
    return icons;
}

Bytes encode_icon_set(const std::vector<Bitmap>& icons) {
    // The list must not be empty and its icons must share one size; draw_icon_set sees to both.
    const Bitmap& first = icons.front();
    const int row_bytes = divide_rounding_up(first.width, 8);
    Bytes file;
    append_record(file, IssHeader{.magic = kIssMagic,
                                  .image_count = static_cast<uint16_t>(icons.size()),
                                  .width = static_cast<uint16_t>(first.width),
                                  .height = static_cast<uint16_t>(first.height),
                                  .image_row_bytes = static_cast<uint16_t>(row_bytes),
                                  .file_row_bytes = static_cast<uint16_t>(row_bytes * icons.size()),
                                  .planes = kScreenPlanes,
                                  .bits_per_pixel = 1,
                                  .flags = kIssRunLengthCoded});
    for (int plane = 0; plane < kScreenPlanes; ++plane) {
        for (int y = 0; y < first.height; ++y) {
            Bytes row;
            for (const Bitmap& icon : icons) append_bytes(row, plane_row(icon, plane, y));
            // Coded row by row, so no run reaches into the next row.
            append_runs(file, row);
        }
    }
    return file;
}

}  // namespace kestrel::assetgen
