// Reads text back from the screen's pixels, so that tests see what a user would and nothing else.
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "platform/graphics/outside.h"

namespace kestrel {
namespace {

// Where the pixels of a text lie, as offsets from its first cell's top left. Blank pixels under the base
// line are left out, because a hot key's underline runs there.
struct TextShape {
    std::vector<int> ink;
    std::vector<int> blank;
};

TextShape shape_of(const Font& font, std::string_view text) {
    TextShape shape;
    int left = 0;
    for (const char character : text) {
        for (int y = 0; y < font.height(); ++y) {
            for (int x = 0; x < font.width(); ++x) {
                const int offset = y * kScreenWidth + left + x;
                if (font.ink(character, x, y)) {
                    shape.ink.push_back(offset);
                } else if (y < font.ascent()) {
                    shape.blank.push_back(offset);
                }
            }
        }
        left += font.width();
    }
    return shape;
}

bool shows(const Colour* corner, const TextShape& shape) {
    const Colour pen = corner[shape.ink.front()];
    for (const int offset : shape.ink) {
        if (corner[offset] != pen) return false;
    }
    return std::ranges::none_of(shape.blank, [&](int offset) { return corner[offset] == pen; });
}

// Recognises single characters by the part of their cell above the base line.
class CharacterReader {
public:
    explicit CharacterReader(const Font& font) : font_(font) {
        for (char c = '~'; c >= ' '; --c)
            characters_[signature([&](int x, int y) { return font.ink(c, x, y); })] = c;
    }

    // 0 when the cell holds none.
    char read(const Colour* corner) const {
        const auto found = characters_.find(
            signature([&](int x, int y) { return corner[y * kScreenWidth + x] != *corner; }));
        return found == characters_.end() ? '\0' : found->second;
    }

private:
    template <typename Inked>
    uint64_t signature(Inked inked) const {
        uint64_t hash = 0;
        for (int y = 0; y < font_.ascent(); ++y) {
            for (int x = 0; x < font_.width(); ++x) hash = hash * 131 + inked(x, y);
        }
        return hash;
    }

    const Font& font_;
    std::unordered_map<uint64_t, char> characters_;
};

bool is_letter_or_digit(char c) {
    return is_digit(c) || to_upper(c) != to_lower(c);
}

// Lines and edges look like punctuation, so only a letter or digit starts a run of text.
std::string read_row(const CharacterReader& reader, const Colour* row, int cell_width) {
    std::string line;
    const int last = kScreenWidth - cell_width;
    for (int x = 0; x <= last; ++x) {
        if (!is_letter_or_digit(reader.read(row + x))) continue;
        std::string run;
        for (char c = 0; x <= last && !run.ends_with("  ") && (c = reader.read(row + x)); x += cell_width)
            run += c;
        line.append(trim_right(run)).append("  ");
        x -= cell_width;
    }
    return std::string(trim_right(line));
}

}  // namespace

std::optional<Rect> gfx_find_text(const Font& font, std::string_view text) {
    const TextShape shape = shape_of(font, text);
    if (shape.ink.empty() || shape.blank.empty()) return std::nullopt;
    const int width = font.width() * static_cast<int>(text.size());
    const int first_ink = shape.ink.front();
    const int first_blank = shape.blank.front();
    for (int y = 0; y + font.height() <= kScreenHeight; ++y) {
        const Colour* row = &gfx_screen_pixels()[y * kScreenWidth];
        for (int x = 0; x + width <= kScreenWidth; ++x) {
            // Most of a screen is plain, and fails the first comparison.
            if (row[x + first_ink] != row[x + first_blank] && shows(row + x, shape)) {
                return Rect::sized({x, y}, width, font.height());
            }
        }
    }
    return std::nullopt;
}

std::string gfx_read_screen_text(const Font& font) {
    const CharacterReader reader(font);
    std::string text;
    for (int y = 0; y + font.height() <= kScreenHeight; ++y) {
        const std::string line = read_row(reader, &gfx_screen_pixels()[y * kScreenWidth], font.width());
        if (!line.empty()) text += line + '\n';
    }
    return text;
}

}  // namespace kestrel
