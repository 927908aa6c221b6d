/*
 * Accepts a font file only if its header is sound and all its rows are present, so that Font::ink
 * can index them without checks for pixels inside the cell.
 */
#include "platform/graphics/font.h"

namespace kestrel {

std::optional<Font> Font::parse(ByteView file) {
    const auto header = read_record<FontFileHeader>(file);
    if (!header || header->magic != kFontMagic) return std::nullopt;
    if (header->width == 0 || header->ascent == 0 || header->ascent > header->height) return std::nullopt;

    Font font;
    font.header_ = *header;
    const ByteView rows = file.subspan(sizeof(FontFileHeader));
    // At 8 by 16 pixels this is 256 * 16 * 1 = 4096 bytes; surplus bytes are ignored.
    const auto size = static_cast<std::size_t>(kFontCharacters * font.height() * font.row_bytes());
    if (rows.size() < size) return std::nullopt;
    append_bytes(font.rows_, rows.first(size));
    return font;
}

}  // namespace kestrel
