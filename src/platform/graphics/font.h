// Bitmap fonts of fixed pitch, 256 characters of the PC's set, and their file format.
#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"

namespace kestrel {

// Followed by every character's rows from the top, each (width + 7) / 8 bytes, leftmost pixel in bit 7.
struct FontFileHeader {
    LeU16 magic;
    uint8_t width;
    uint8_t height;
    uint8_t ascent;  // rows down to and including the base line
    uint8_t reserved;
};
static_assert(sizeof(FontFileHeader) == 6);

constexpr uint16_t kFontMagic = 0x464B;  // "KF"
constexpr int kFontCharacters = 256;

class Font {
public:
    // Nothing for bytes that are not a whole font file.
    static std::optional<Font> parse(ByteView file);

    int width() const { return header_.width; }
    int height() const { return header_.height; }
    int ascent() const { return header_.ascent; }

    // Whether the pixel of the character's cell, counted from its top left, is inked.
    bool ink(char character, int x, int y) const {
        const int row = static_cast<uint8_t>(character) * height() + y;
        return (rows_[row * row_bytes() + x / 8] & (0x80 >> (x % 8))) != 0;
    }

private:
    int row_bytes() const { return divide_rounding_up(width(), 8); }

    FontFileHeader header_{};
    Bytes rows_;
};

}  // namespace kestrel
