/*
 * Keeps a shared grid of characters and a cursor, and draws each change to the screen at once.
 * Printed text is handled character by character, and visible ones pass through dos_write_at,
 * which updates the grid and the pixels together. Scrolling likewise moves both. The grid is tied
 * to a count of mode switches and starts empty after each switch.
 */
#include "platform/dos/text_screen.h"

#include <fcntl.h>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/host/host_file.h"
#include "platform/graphics/draw.h"
#include "platform/machine/settings.h"
#include "platform/machine/speaker.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kColumns = 80;
constexpr int kTextModeRows = 25;
constexpr int kGraphicsModeRows = 30;
constexpr int kCellWidth = kScreenWidth / kColumns;
constexpr int kTabWidth = 8;
constexpr int kNormalAttribute = 7;

struct TextScreen {
    static constexpr std::string_view kSharedName = "text screen";
    uint32_t mode_switches = 0;
    int row = 0;
    int column = 0;
    // Sized for the taller mode; in text mode only the first 25 rows are written. A zero is a cell
    // that nothing has been written to.
    std::array<std::array<char, kColumns>, kGraphicsModeRows> cells{};
};

// The display adaptor's own font, which is there before any disk is.
struct AdaptorFont {
    AdaptorFont() {
        const auto file = HostFile::open(machine_share_path() + "/LG_FONT.ISS", O_RDONLY);
        Bytes bytes(file ? file->size() : 0);
        // When the file is missing, unreadable or not a font, the pointer stays null and
        // dos_write_at leaves out the glyphs.
        if (!file || !file->read(0, bytes)) return;
        if (auto parsed = Font::parse(bytes)) font = std::make_shared<Font>(std::move(*parsed));
    }
    std::shared_ptr<const Font> font;
};

TextScreen& screen() {
    TextScreen& screen = machine_shared<TextScreen>();
    // A mode switch makes the old contents and cursor meaningless, so everything but the new count
    // goes back to its defaults.
    if (screen.mode_switches != gfx_mode_switches()) screen = {gfx_mode_switches()};
    return screen;
}

int row_count() {
    return gfx_display_mode() == DisplayMode::Text ? kTextModeRows : kGraphicsModeRows;
}

int cell_height() {
    return kScreenHeight / row_count();
}

Rect cells_rect(int row, int column, int rows, int count) {
    return Rect::sized({column * kCellWidth, row * cell_height()}, count * kCellWidth, rows * cell_height());
}

// Draws on the screen, whatever the program has made of the port.
class ConsolePort {
public:
    // saved_ is constructed before this body runs, so it is there before the port is overwritten.
    ConsolePort() { gfx_port() = {.font = machine_local<AdaptorFont>().font, .text_align = TextAlign::Top}; }

private:
    SavedPort saved_;
};

void scroll_up() {
    auto& cells = screen().cells;
    const int last = row_count() - 1;
    // Row 1 moves to row 0 and so on; copying forwards is right for this overlap. The freed last
    // row is then cleared, in the grid and on the screen.
    std::copy_n(cells.begin() + 1, last, cells.begin());
    cells[last] = {};
    const ConsolePort port;
    gfx_move_block(cells_rect(1, 0, last, kColumns), 0, -cell_height());
    gfx_paint_rect(cells_rect(last, 0, 1, kColumns), 0);
}

void new_line(TextScreen& text) {
    text.column = 0;
    // On the last row the cursor stays where it is and the contents move up instead.
    if (text.row + 1 < row_count()) {
        ++text.row;
    } else {
        scroll_up();
    }
}

void put_character(TextScreen& text, char character) {
    dos_write_at(text.row, text.column, {&character, 1}, kNormalAttribute);
    // Writing in column 79 wraps at once, so the cursor column is always a valid one for the next
    // character.
    if (++text.column == kColumns) new_line(text);
}

}  // namespace

void dos_write_at(int row, int column, std::string_view text, int attribute) {
    if (row < 0 || row >= row_count() || column < 0 || column >= kColumns) return;
    // Text is cut at the right edge and does not wrap: "HELLO" at column 78 leaves "HE".
    text = text.substr(0, kColumns - column);
    std::copy(text.begin(), text.end(), screen().cells[row].begin() + column);

    const ConsolePort port;
    const Rect area = cells_rect(row, column, 1, static_cast<int>(text.size()));
    // The attribute holds two colours: the remainder is the first and the quotient the second.
    gfx_set_colours(attribute % kScreenColours, attribute / kScreenColours % kScreenColours);
    gfx_fill_rect(area, FillPattern::Back);
    if (!gfx_port().font) return;
    // Centres the font's height within the cell, whose height depends on the mode.
    gfx_draw_text({area.left, area.top + (area.height() - gfx_port().font->height()) / 2}, text);
}

void text_screen_print(std::string_view characters) {
    TextScreen& text = screen();
    for (const char character : characters) {
        switch (character) {
            // A line feed also returns to column 0, so no '\r' is needed with it.
            case '\n': new_line(text); break;
            case '\r': text.column = 0; break;
            // Stops at column 0 and does not climb to the row above.
            case '\b': text.column = std::max(text.column - 1, 0); break;
            case '\a': sys_beep(); break;
            case '\t':
                // Writes at least one space: from column 5 it writes three, from column 8 eight.
                // Near the right edge the wrap to column 0 ends the loop.
                do put_character(text, ' ');
                while (text.column % kTabWidth != 0);
                break;
            default: put_character(text, character);
        }
    }
}

void dos_clear_screen() {
    // The current count is stored as well, or the next call of screen() would see a mode switch.
    screen() = {gfx_mode_switches()};
    const ConsolePort port;
    gfx_paint_rect(kScreenRect, 0);
}

std::string dos_screen_text() {
    std::string text;
    for (const auto& row : screen().cells) {
        std::string line(row.begin(), row.end());
        // Cells never written hold zeros, which become spaces so that gaps keep their width and
        // line ends can be trimmed.
        std::replace(line.begin(), line.end(), '\0', ' ');
        text.append(trim_right(line)) += '\n';
    }
    return std::string(trim_right(text));
}

}  // namespace kestrel
