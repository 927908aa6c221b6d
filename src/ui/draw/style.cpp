/*
 * Keeps one table of 65 styles, which starts as the built-in look and can be changed entry by
 * entry, recoloured, reset or overwritten from a text file of numbers. Lookups and changes all
 * reach that table through state(), so a change shows in the next lookup. The loader writes each
 * number straight into the table as it is read, so a load that stops early leaves the styles
 * before that point changed. The palette takes the opposite course: its file is parsed whole
 * before the screen is touched.
 */
#include "ui/draw/style.h"

#include <array>
#include <optional>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"
#include "ui/last_error.h"

namespace kestrel {
namespace {

// Fewer than the table's 65, so loading a file never touches styles 60 to 64. They change only
// through ui_style_set, ui_style_set_all_colors or ui_style_reset.
constexpr int kStylesInFile = 60;
constexpr int kFirstExtraStyle = 40;
// Comes to 10. The loader counts bytes as values, which holds only while every field of StyleEntry
// is one byte wide and the fields stand in file order.
constexpr int kValuesPerStyle = static_cast<int>(sizeof(StyleEntry));
constexpr std::string_view kPaletteFile = "ksc.pal";

using StyleTable = std::array<StyleEntry, kStyleCount>;

// The look that a program has before it reads its attribute file.
constexpr StyleTable kBuiltInStyles = {{
    {0, 11, FrameType{32}, 3, 0, 4, 1, 1, 0, FillPattern{0}},    // 0
    {0, 3, FrameType{32}, 3, 0, 3, 1, 1, 0, FillPattern{0}},     // 1
    {0, 7, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{0}},     // 2
    {0, 11, FrameType{1}, 1, 0, 0, 1, 4, 0, FillPattern{0}},     // 3
    {0, 11, FrameType{4}, 2, 0, 0, 1, 33, 0, FillPattern{0}},    // 4
    {0, 3, FrameType{0}, 0, 0, 0, 1, 1, 0, FillPattern{0}},      // 5
    {0, 3, FrameType{32}, 3, 0, 0, 1, 1, 0, FillPattern{0}},     // 6
    {0, 11, FrameType{32}, 3, 0, 3, 1, 1, 0, FillPattern{0}},    // 7
    {8, 14, FrameType{32}, 3, 0, 3, 1, 1, 0, FillPattern{0}},    // 8
    {0, 11, FrameType{2}, 1, 0, 0, 3, 1, 0, FillPattern{0}},     // 9
    {0, 11, FrameType{2}, 1, 0, 0, 3, 1, 0, FillPattern{0}},     // 10
    {0, 3, FrameType{32}, 3, 0, 3, 1, 1, 0, FillPattern{3}},     // 11
    {0, 3, FrameType{64}, 2, 0, 3, 1, 1, 0, FillPattern{3}},     // 12
    {0, 3, FrameType{64}, 2, 0, 3, 1, 1, 0, FillPattern{0}},     // 13
    {0, 15, FrameType{32}, 3, 0, 3, 1, 1, 0, FillPattern{0}},    // 14
    {0, 14, FrameType{32}, 3, 0, 3, 1, 1, 0, FillPattern{0}},    // 15
    {0, 12, FrameType{32}, 3, 0, 128, 1, 1, 0, FillPattern{0}},  // 16
    {0, 3, FrameType{0}, 0, 0, 16, 1, 0, 0, FillPattern{0}},     // 17
    {0, 3, FrameType{0}, 0, 0, 16, 2, 4, 0, FillPattern{0}},     // 18
    {0, 7, FrameType{32}, 2, 0, 16, 1, 0, 0, FillPattern{0}},    // 19
    {0, 11, FrameType{32}, 2, 0, 28, 2, 40, 0, FillPattern{0}},  // 20
    {0, 11, FrameType{0}, 0, 0, 0, 2, 4, 0, FillPattern{0}},     // 21
    {0, 7, FrameType{32}, 2, 0, 0, 3, 5, 0, FillPattern{0}},     // 22
    {0, 11, FrameType{4}, 1, 2, 28, 2, 36, 0, FillPattern{0}},   // 23
    {0, 7, FrameType{32}, 2, 0, 0, 2, 40, 1, FillPattern{0}},    // 24
    {0, 7, FrameType{32}, 2, 0, 0, 2, 40, 2, FillPattern{0}},    // 25
    {0, 7, FrameType{32}, 2, 0, 0, 1, 40, 4, FillPattern{0}},    // 26
    {0, 7, FrameType{32}, 2, 0, 0, 1, 40, 8, FillPattern{0}},    // 27
    {0, 11, FrameType{0}, 0, 0, 0, 1, 0, 12, FillPattern{0}},    // 28
    {0, 11, FrameType{0}, 0, 0, 0, 2, 0, 3, FillPattern{0}},     // 29
    {0, 7, FrameType{32}, 1, 0, 0, 1, 33, 12, FillPattern{3}},   // 30
    {0, 7, FrameType{32}, 1, 0, 0, 2, 40, 3, FillPattern{3}},    // 31
    {0, 7, FrameType{32}, 2, 0, 0, 1, 0, 12, FillPattern{3}},    // 32
    {0, 7, FrameType{32}, 2, 0, 0, 2, 0, 3, FillPattern{3}},     // 33
    {0, 7, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{3}},     // 34
    {0, 7, FrameType{32}, 2, 0, 0, 2, 0, 0, FillPattern{3}},     // 35
    {0, 7, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{0}},     // 36
    {0, 7, FrameType{32}, 2, 0, 0, 2, 0, 0, FillPattern{0}},     // 37
    {0, 11, FrameType{1}, 1, 0, 12, 1, 40, 0, FillPattern{0}},   // 38
    {0, 11, FrameType{32}, 2, 0, 0, 1, 33, 0, FillPattern{0}},   // 39
    {0, 1, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 40
    {0, 2, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 41
    {0, 3, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 42
    {0, 4, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 43
    {0, 5, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 44
    {0, 6, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 45
    {0, 7, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 46
    {0, 8, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 47
    {0, 9, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 48
    {0, 10, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},    // 49
    {0, 11, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},    // 50
    {0, 12, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},    // 51
    {0, 13, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},    // 52
    {0, 14, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},    // 53
    {0, 15, FrameType{32}, 1, 0, 0, 1, 0, 0, FillPattern{0}},    // 54
    {0, 11, FrameType{1}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 55
    {0, 11, FrameType{1}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 56
    {0, 11, FrameType{1}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 57
    {0, 11, FrameType{1}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 58
    {0, 11, FrameType{1}, 1, 0, 0, 1, 0, 0, FillPattern{0}},     // 59
    {15, 8, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{0}},    // 60
    {0, 12, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{0}},    // 61
    {0, 7, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{0}},     // 62
    {0, 14, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{0}},    // 63
    {0, 10, FrameType{32}, 2, 0, 0, 1, 0, 0, FillPattern{0}},    // 64
}};

// Wraps the table so that a freshly made state already holds the built-in look, and lookups work
// before any file is loaded.
struct StyleState {
    StyleTable table = kBuiltInStyles;
};

StyleState& state() {
    return machine_local<StyleState>();
}

// Stands in for style numbers outside the table. It lies apart from the table, so neither loading
// nor recolouring alters it.
constexpr StyleEntry kPlainStyle{.label_look = kLabelMarksHotKey};

// Guards the table index. Negative numbers such as kStyleHidden (-11) and kStylePlain (-1) fail
// here and so read as the plain style.
bool is_style(int style) {
    return style >= 0 && style < kStyleCount;
}

// Reads the next whole number as "%d" would: blanks, an optional sign and digits. Nothing at the end of the
// text or before anything that is not a number, which ends the reading.
std::optional<long> next_number(std::string_view& text) {
    // The caller's view is moved forward as numbers are taken, so repeated calls walk through the
    // file: " 12 7" gives 12 and leaves " 7".
    text = trim_left(text);
    std::size_t length = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const std::size_t digits_from = length;
    while (length < text.size() && is_digit(text[length]) && length < 12) ++length;
    // A sign without a digit after it counts as no number, and the sign stays in the text.
    if (length == digits_from) return std::nullopt;
    const std::optional<int32_t> value = parse_int(text.substr(0, length));
    text.remove_prefix(length);
    // 256 is the smallest value that fails the caller's byte check, so an overlong number is
    // treated like any other out-of-range one and the reading goes on behind it.
    if (!value) return UINT8_MAX + 1;  // too long for a byte either way
    return *value;
}

// Fills `count` styles from `first` on with the file's numbers, as far as it has them.
bool load_styles(std::string_view path, int first, int count) {
    // A file that cannot be read sets the same error code as one with too few numbers, but leaves
    // the table as it was.
    const std::optional<std::string> text = dos_read_text(path);
    if (!text) {
        ui_set_error_code(UiError::StyleFileShort);
        return false;
    }
    std::string_view rest = *text;
    // Counts single numbers, not styles: a full load takes 60 * 10 = 600 of them, an extra load
    // 200. Numbers beyond that are ignored, and line breaks carry no meaning of their own here.
    for (int value = 0; value < count * kValuesPerStyle; ++value) {
        const std::optional<long> number = next_number(rest);
        if (!number) {
            ui_set_error_code(UiError::StyleFileShort);
            return false;
        }
        uint8_t byte = static_cast<uint8_t>(*number);
        // The test uses the full number because the cast has already wrapped it: 300 would arrive
        // as 44. Such a value is stored as 0 and sets the error code, but the load continues and
        // can still return true.
        if (*number < 0 || *number > UINT8_MAX) {
            ui_set_error_code(UiError::StyleValueOutOfRange);
            byte = 0;
        }
        // The quotient picks the style and the remainder the byte within it. With first at 40,
        // value 23 lands in style 42 at byte 3, its frame_width.
        auto* entry = reinterpret_cast<uint8_t*>(&state().table[first + value / kValuesPerStyle]);
        entry[value % kValuesPerStyle] = byte;
    }
    return true;
}

// Gives a palette only if every entry is good, so the caller never gets a half-filled one. Lines
// beyond the palette's size and words after the third on a line are ignored.
std::optional<Palette> parse_palette(std::string_view text) {
    Palette palette;
    const std::vector<std::string_view> lines = split_lines(text);
    if (lines.size() < palette.size()) return std::nullopt;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::vector<std::string_view> parts = split_words(lines[i]);
        if (parts.size() < 3) return std::nullopt;
        std::array<uint8_t, 3> values{};
        for (std::size_t part = 0; part < values.size(); ++part) {
            // The components are hexadecimal, so "10" means 16 and "ff" is the largest value
            // accepted.
            const std::optional<int32_t> value = parse_int(parts[part], 16);
            if (!value || *value < 0 || *value > UINT8_MAX) return std::nullopt;
            values[part] = static_cast<uint8_t>(*value);
        }
        palette[i] = {values[0], values[1], values[2]};
    }
    return palette;
}

}  // namespace

// Returns a reference into the live table, so a later set, load or reset shows through it. Copy
// the entry if the old values are needed afterwards.
const StyleEntry& ui_style_entry(int style) {
    return is_style(style) ? state().table[style] : kPlainStyle;
}

// A number outside the table is ignored without an error, which also keeps the shared plain style
// unchanged.
void ui_style_set(int style, const StyleEntry& values) {
    if (is_style(style)) state().table[style] = values;
}

int ui_style_pen(int style) {
    return ui_style_entry(style).pen;
}

int ui_style_back(int style) {
    return ui_style_entry(style).back;
}

// Recolours all 65 styles, including those that no file reaches, and leaves frames, labels and
// patterns alone. Only the low byte of each colour is kept, so 256 would become 0.
void ui_style_set_all_colors(int pen, int back) {
    for (StyleEntry& entry : state().table) {
        entry.pen = static_cast<uint8_t>(pen);
        entry.back = static_cast<uint8_t>(back);
    }
}

// Also discards colours and single styles set by the program, not just those read from a file.
void ui_style_reset() {
    state().table = kBuiltInStyles;
}

bool ui_style_load(std::string_view path) {
    return load_styles(path, 0, kStylesInFile);
}

// The file's first number goes to style 40, so it must hold only the 20 extra styles and not a
// full set from style 0 on.
bool ui_style_load_extra(std::string_view path) {
    return load_styles(path, kFirstExtraStyle, kStylesInFile - kFirstExtraStyle);
}

bool ui_load_palette() {
    const std::optional<std::string> text = dos_read_text(dos_support_path(kPaletteFile));
    if (!text) return false;
    const std::optional<Palette> palette = parse_palette(*text);
    if (!palette) return false;
    // Reached only with a completely parsed palette, so either failure above returns before any
    // colour has changed.
    gfx_write_palette(*palette);
    return true;
}

}  // namespace kestrel
