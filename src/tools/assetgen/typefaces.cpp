/*
 * Renders glyphs of the host's fonts through FreeType, as one-bit font files for text and as
 * coverage levels for icons. Both ways go through Face::draw(), which hands each pixel inside a
 * cell to the caller's function, and the caller packs or stores it. A font that cannot be opened
 * stops the build, but a missing glyph only leaves its cell empty.
 */
#include "tools/assetgen/typefaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "base/text.h"
#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"
#include "tools/assetgen/source.h"

namespace kestrel::assetgen {
namespace {

constexpr char kX11Fonts[] = "/usr/share/fonts/X11/misc/";
constexpr char kIconFont[] =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
constexpr char kIconNames[] = "/usr/share/fonts-materialdesignicons-webfont/scss/_variables.scss";
// FreeType gives size metrics in 26.6 fixed point: 512 units are 8 pixels.
constexpr int kUnitsPerPixel = 64;

// The PC's characters below the blank and from 127 up.
constexpr std::u16string_view kLowCharacters = u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u16string_view kHighCharacters =
    u"⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
// Keeps every index in unicode_of() inside its table. Code 1 gives ☺; 127 gives entry 127 - 126 -
// 1 = 0 of the high table, ⌂, and 128 gives entry 1, Ç.
static_assert(kLowCharacters.size() == ' ' && kHighCharacters.size() == kFontCharacters - '~' - 1);

char32_t unicode_of(int character) {
    if (character < ' ') return kLowCharacters[character];
    return character <= '~' ? character : kHighCharacters[character - '~' - 1];
}

// Owns a FreeType library and one face in it. Closing the library frees the face too, and a copy
// would close it twice.
class Face {
public:
    explicit Face(const std::string& path) {
        if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
            stop(path, "cannot be read as a font");
        }
    }
    ~Face() { FT_Done_FreeType(library_); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face get() const { return face_; }

    // Calls plot(point, level) for the character's pixels inside a cell whose base line lies at `ascent`.
    template <typename Plot>
    void draw(char32_t character, const Rect& cell, int ascent, Plot plot) const {
        const FT_UInt index = FT_Get_Char_Index(face_, character);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return;
        // This is the face's single glyph slot; the next load overwrites it.
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
            const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
            for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
                // bitmap_top counts upwards from the base line. With an ascent of 11 and a top of
                // 9, the first row lands at y 2.
                const Point at{x + face_->glyph->bitmap_left, y + ascent - face_->glyph->bitmap_top};
                const bool one_bit = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
                // The level of a one-bit font is some non-zero mask, such as 0x20, and not 255, so
                // callers may only compare it with 0. The cell test also guards the callers'
                // arrays, which they index without a check.
                if (cell.contains(at)) plot(at, one_bit ? row[x / 8] & (0x80 >> x % 8) : row[x]);
            }
        }
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The style sheet has a line `"play": F40A,` for each icon.
std::optional<int32_t> icon_code(const std::string& name) {
    static const std::string names = read_file(kIconNames);
    // The quotes around the name keep "play" from matching inside a longer name such as
    // "play-box".
    const std::string key = '"' + name + "\": ";
    const auto found = names.find(key);
    if (found == names.npos) return std::nullopt;
    return parse_int(columns(names, found + key.size(), 4), 16);
}

}  // namespace

Bytes build_font(const std::string& x11_name) {
    const Face face(kX11Fonts + x11_name + ".pcf.gz");
    // A bitmap font has fixed sizes; one must be selected before the metrics are read or a glyph
    // is loaded.
    FT_Select_Size(face.get(), 0);
    const FT_Size_Metrics& metrics = face.get()->size->metrics;
    const FontFileHeader header{.magic = kFontMagic,
                                .width = static_cast<uint8_t>(metrics.max_advance / kUnitsPerPixel),
                                .height = static_cast<uint8_t>(metrics.height / kUnitsPerPixel),
                                .ascent = static_cast<uint8_t>(metrics.ascender / kUnitsPerPixel)};
    const int row_bytes = divide_rounding_up<int>(header.width, 8);

    Bytes file;
    append_record(file, header);
    for (int character = 0; character < kFontCharacters; ++character) {
        // A character without a glyph keeps its zero rows, so the place of every later character
        // stays computable from its code. A font of 8 by 13 takes 13 bytes a character, one of 9
        // by 13 takes 26.
        Bytes rows(row_bytes * header.height);
        face.draw(unicode_of(character), Rect::sized({}, header.width, header.height), header.ascent,
                  [&](Point at, int level) {
                      // The leftmost pixel is the highest bit: x 10 sets 0x20 in the second byte
                      // of its row.
                      if (level != 0) rows[at.y * row_bytes + at.x / 8] |= 0x80 >> at.x % 8;
                  });
        append_bytes(file, rows);
    }
    return file;
}

// An unknown name gives nothing; a known code that the font lacks gives a square of zeros.
std::optional<Coverage> render_icon_glyph(const std::string& name, int size) {
    static const Face face(kIconFont);
    const auto code = icon_code(name);
    if (!code) return std::nullopt;
    FT_Set_Pixel_Sizes(face.get(), 0, size);
    // The icons' square stands an eighth of its height below the base line.
    const int ascent = (size * 7 + 4) / 8;
    Coverage coverage{size, Bytes(size * size)};
    face.draw(*code, Rect::sized({}, size, size), ascent, [&](Point at, int level) {
        coverage.levels[at.y * size + at.x] = static_cast<uint8_t>(level);
    });
    return coverage;
}

}  // namespace kestrel::assetgen
