/*
 * Draws the status bar into a plain pixel buffer, with the mouse hint at the left and the deck's
 * keys at the right of the bottom line. The deck's text is set flush right in the room that
 * remains, and is shortened to fit.
 */
#include "console/status_bar.h"

#include <string_view>

#include "console/layout.h"

namespace kestrel {
namespace {

constexpr std::uint32_t kBackground = 0xFF24282E;
constexpr std::uint32_t kHintInk = 0xFFA6ADB7;
constexpr std::uint32_t kDeckInk = 0xFFEEF0F2;
constexpr int kMargin = 8;
constexpr int kGap = 24;

struct Canvas {
    const Font& font;
    int width;
    std::vector<std::uint32_t> pixels;

    int length(std::string_view text) const { return static_cast<int>(text.size()) * font.width(); }

    void draw(std::string_view text, int left, int line, std::uint32_t ink) {
        const int top = line * kStatusLineHeight + (kStatusLineHeight - font.height()) / 2;
        // Columns outside the canvas are skipped on both sides: with left at -5, drawing starts at
        // x = 5. Nothing is clipped vertically, so the line must lie within the bar.
        for (int x = std::max(0, -left); x < length(text) && left + x < width; ++x) {
            for (int y = 0; y < font.height(); ++y) {
                if (font.ink(text[x / font.width()], x % font.width(), y))
                    pixels[(top + y) * width + left + x] = ink;
            }
        }
    }
};

// A long file name gives way, because the time code and the state come after it.
std::string shortened(const std::string& text, std::size_t room) {
    constexpr std::string_view kEllipsis = "...";
    // Keeps the end of the text: ten characters in a room of 7 become the ellipsis and the last 4.
    // A text that is cut needs a room of at least 3.
    return text.size() <= room ? text
                               : std::string(kEllipsis) + text.substr(text.size() - room + kEllipsis.size());
}

}  // namespace

std::vector<std::uint32_t> draw_status_bar(const StatusText& text, const Font& font, int monitors) {
    const int width = desk_size(monitors).width;
    const int lines = status_lines(monitors);
    Canvas canvas = {font, width, std::vector<std::uint32_t>(width * lines * kStatusLineHeight, kBackground)};

    const int keys_left = width - kMargin - canvas.length(text.deck_keys);
    canvas.draw(text.mouse, kMargin, lines - 1, kHintInk);
    canvas.draw(text.deck_keys, keys_left, lines - 1, kHintInk);

    // On a single line the deck lies between the hint and the keys, a gap from each; with two it
    // has the upper line to itself.
    const int deck_right = lines == 1 ? keys_left - kGap : width - kMargin;
    const int deck_left = lines == 1 ? kMargin + canvas.length(text.mouse) + kGap : kMargin;
    const std::string deck = shortened(text.deck, (deck_right - deck_left) / font.width());
    canvas.draw(deck, deck_right - canvas.length(deck), 0, kDeckInk);
    // A member of a local object is not moved on return by itself; without the move the pixels
    // would be copied.
    return std::move(canvas.pixels);
}

}  // namespace kestrel
