/*
 * Draws the frames, faces and text of styled boxes, and single message lines. ui_draw_label_box
 * draws the frame, fills the face and hands the text to ui_draw_box_text, which places the block
 * of lines, paints the ground under it, draws the lines and marks the hot key last. frame_reach
 * and ui_draw_style_frame describe the same geometry, so they have to change together. Rectangles
 * include their right and bottom pixels, hence the many + 1 and - 1 terms. Frame colours, hot key
 * colour and message alignment stay in one LabelState between calls.
 */
#include "ui/draw/label.h"

#include <algorithm>

#include "base/text.h"
#include "platform/machine/state.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/draw/text_lines.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr int kShadowColour = 8;
constexpr int kFaceLightColour = 7;
// The icon menus' labels lie on the panels' colour.
constexpr int kPanelColour = 3;

// What the setters leave for later drawing. Until they are called, frames use light 15 and dark 0,
// a hot key is underlined and message lines are centred both ways.
struct LabelState {
    FrameColors frame{};
    std::optional<int> hotkey_colour{};
    Alignment msgline{};
    UiPoint msgline_point{};
};

LabelState& state() {
    return machine_local<LabelState>();
}

bool two_colours() {
    return ui_screen_colours() <= 2;
}

int dark() {
    return state().frame.dark;
}

int light() {
    return state().frame.light;
}

// How far a style's frame reaches beyond its rectangle on each side.
struct FrameReach {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Has to match ui_draw_style_frame, whose first ring lies face_inset + 1 pixels out. With c = 2
// and d = 3, Plain draws rings at 3, 4 and 5, so it reaches c + d = 5. Sunken and Raised add one
// closing ring; Shadow and Patterned reach further to the right and below only.
FrameReach frame_reach(int style) {
    const StyleEntry& entry = ui_style_entry(style);
    const int d = entry.frame_width;
    const int c = entry.face_inset;
    switch (entry.frame_type) {
        case FrameType::Plain: return {c + d, c + d, c + d, c + d};
        case FrameType::ThreeTone: return {c + 3 * d, c + 3 * d, c + 3 * d, c + 3 * d};
        case FrameType::Sunken:
        case FrameType::Raised: return {c + d + 1, c + d + 1, c + d + 1, c + d + 1};
        case FrameType::Shadow: return {c + 1, c + 1, c + 1 + d, c + 1 + d};
        case FrameType::Patterned: return {c + 1, c + 1, c + 1 + 2 * d, c + 1 + 2 * d};
        default: return {};
    }
}

void ring(const UiRect& r, int top_left, int bottom_right) {
    ui_outline_rect(r, top_left, bottom_right);
}

// `r` is a copy that grows by one each round, so after the loop it is the ring just outside the
// last one drawn, and the closing outline goes there. With two colours the innermost ring has only
// its right and bottom lines.
void draw_raised(UiRect r, int width) {
    for (int i = 0; i < width; ++i, r = r.grown(1)) {
        const bool first = i == 0;
        if (first && two_colours()) {
            ui_draw_line({r.right, r.top}, {r.right, r.bottom}, dark());
            ui_draw_line({r.left, r.bottom}, {r.right, r.bottom}, dark());
        } else {
            ring(r, light(), dark());
        }
    }
    if (two_colours()) {
        ring(r, dark(), dark());
        return;
    }
    ring(r, dark(), kShadowColour);
    // Cuts across two corners, one pixel a step; a line with equal ends sets a single pixel. For
    // width 2 these are (right - 1, bottom - 1) and (right - 2, bottom) at the lower right, and
    // (left + 1, top + 1) and (left + 2, top) at the upper left.
    for (int i = 1; i <= width; ++i) {
        ui_draw_line({r.right - i, r.bottom - width + i}, {r.right - i, r.bottom - width + i}, kShadowColour);
        ui_draw_line({r.left + i, r.top + width - i}, {r.left + i, r.top + width - i}, dark());
    }
}

void draw_sunken(UiRect r, int width) {
    for (int i = 0; i < width; ++i, r = r.grown(1)) {
        if (i == 0 && two_colours()) {
            ring(r, dark(), dark());
        } else {
            ring(r, dark(), light());
        }
    }
    ring(r, dark(), dark());
}

void draw_shadow(const UiRect& r, int width) {
    ring(r, dark(), dark());
    // The port is shared with later drawing, so the shadow's colours are undone by putting this
    // copy back. The two strips meet without overlapping: the lower one takes the corner and the
    // right one stops at r.bottom.
    const Port saved = gfx_port();
    ui_use_colors(dark(), light());
    ui_fill_rect({r.left + width, r.bottom + 1, r.right + width, r.bottom + width}, FillPattern::Half);
    ui_fill_rect({r.right + 1, r.top + width, r.right + width, r.bottom}, FillPattern::Half);
    gfx_port() = saved;
}

// An outline, with a stepped edge of light and dark lines below and to the right of it.
void draw_patterned(const UiRect& r, int width) {
    ring(r, kColourBlack, kColourBlack);
    // Width 2 gives four steps, light at 1 and 3 and dark at 2 and 4, each one pixel further right
    // and down. That is why frame_reach counts 2 * d on those sides.
    for (int i = 0; i < 2 * width; ++i) {
        const int colour = i % 2 == 0 ? light() : dark();
        const int step = i + 1;
        ui_draw_line({r.left + step, r.bottom + step}, {r.right + step, r.bottom + step}, colour);
        ui_draw_line({r.right + step, r.top + step}, {r.right + step, r.bottom + step}, colour);
    }
}

// A placement's side on one axis: one of its two bits, or 0 (centred) for neither or both.
unsigned side(unsigned place, unsigned start, unsigned end) {
    const unsigned bits = place & (start | end);
    return bits == (start | end) ? 0 : bits;
}

// The placement with both bits of an axis read as neither.
unsigned sides(unsigned place) {
    // place_block and line_starts test the bits one after the other and the last match wins, so
    // without this step left and right together would come out as right instead of centred.
    return (place & kPlaceOutside) | side(place, kPlaceLeft, kPlaceRight) |
           side(place, kPlaceTop, kPlaceBottom);
}

// A strip of the screen beside a rectangle, on the side where its outside label goes.
UiRect strip_beside(const UiRect& r, unsigned place) {
    // The strip is one text line deep and leaves one pixel free beside the rectangle: with r.right
    // = 99 and a line height of 16 it covers columns 101 to 116. A placement without a side bit
    // falls through to the strip below.
    const int reach = ui_line_height();
    if (place & kPlaceRight) return {r.right + 2, r.top, r.right + 1 + reach, r.bottom};
    if (place & kPlaceLeft) return {r.left - 1 - reach, r.top, r.left - 2, r.bottom};
    if (place & kPlaceTop) return {r.left, r.top - 1 - reach, r.right, r.top - 2};
    return {r.left, r.bottom + 2, r.right, r.bottom + 1 + reach};
}

// Where the lines of a label go in `r`, by the style's placement.
UiRect place_block(const UiRect& r, unsigned place, int width, int height) {
    const int w = ui_char_width();
    const int h = ui_line_height();
    const bool outside = (place & kPlaceOutside) != 0;
    // Centred unless a side bit replaces it: for r from 0 to 99 and a width of 40, x is 30 and the
    // block covers 30 to 69. Inside, a side bit keeps one character's width or half a line from
    // the edge; outside, it leaves half a character's width or two rows free.
    int x = (r.left + r.right + 1 - width) / 2;
    if (place & kPlaceLeft) x = outside ? r.left - w / 2 - width : r.left + w;
    if (place & kPlaceRight) x = outside ? r.right + w / 2 + 1 : r.right - w - width + 1;
    int y = (r.top + r.bottom + 1 - height) / 2;
    // An outside label at the left or right stays centred vertically. Without this test a top or
    // bottom bit would also move it off the box's rows, away from where strip_beside looks.
    const bool beside = outside && (place & (kPlaceLeft | kPlaceRight));
    if ((place & kPlaceTop) && !beside) y = outside ? r.top - height - 2 : r.top + h / 2;
    if ((place & kPlaceBottom) && !beside) y = outside ? r.bottom + 3 : r.bottom - h / 2 - height + 1;
    return UiRect::sized({x, y}, width, height);
}

// Where each line of a block starts: each line in its own horizontal placement, one line height apart.
std::vector<UiPoint> line_starts(const UiRect& block, unsigned place,
                                 const std::vector<std::string_view>& lines) {
    const int w = ui_char_width();
    const int h = ui_line_height();
    std::vector<UiPoint> starts;
    // ui_draw_text takes the bottom row of the character cells, so the first line starts h - 1
    // rows below the block's top. For a top of 10 and a height of 16 the base lines are 25, 41,
    // 57.
    int base = block.top + h - 1;
    for (const std::string_view line : lines) {
        const int length = static_cast<int>(line.size()) * w;
        int x = (block.left + block.right + 1 - length) / 2;
        if (place & kPlaceLeft) x = block.left;
        if (place & kPlaceRight) x = block.right + 1 - length;
        starts.push_back({x, base});
        base += h;
    }
    return starts;
}

void draw_vertical_text(std::string_view text, const UiRect& r) {
    const int h = ui_line_height();
    const std::vector<std::string_view> lines = ui_text_lines(text);
    const int block = static_cast<int>(lines.size()) * h;
    Port& port = gfx_port();
    const TextAngle angle = port.text_angle;
    port.text_angle = TextAngle::Down;
    port.text_align = TextAlign::Top;
    int x = (r.left + r.right + 1 + block) / 2 - 1;
    for (const std::string_view line : lines) {
        const int length = static_cast<int>(line.size()) * ui_char_width();
        gfx_draw_text({x, (r.top + r.bottom + 1 - length) / 2}, line);
        x -= h;
    }
    port.text_angle = angle;
    port.text_align = TextAlign::Bottom;
}

// Has to run before the lines are drawn, since its paint would cover them. A title bar shuts out
// the other looks: its band spans the whole width of `r` and the function returns. Otherwise the
// block's ground is painted first and the frame and lines are added to it.
void decorate_block(const UiRect& block, const UiRect& r, const StyleEntry& entry, int back) {
    const unsigned look = entry.label_look;
    if (look & kLabelTitleBar) {
        const UiRect band{r.left, block.top - 1, r.right, block.bottom + 1};
        ui_paint_rect(band, back);
        ui_draw_line({band.left, band.bottom + 1}, {band.right, band.bottom + 1}, kColourWhite);
        ui_outline_rect(band, light(), dark());
        return;
    }
    if ((look & kLabelClearedBox) && (entry.label_place & kPlaceOutside)) {
        ui_paint_rect(block.grown(2, 0), back);
    } else {
        ui_paint_rect(block, back);
    }
    if (look & kLabelFramed) ring(block.grown(3), dark(), dark());
    if (look & kLabelLineAbove)
        ui_draw_line({block.left, block.top - 1}, {block.right, block.top - 1}, entry.pen);
    if (look & kLabelTwoToneLine) {
        ui_draw_line({block.left, block.top - 2}, {block.right, block.top - 2}, back);
        ui_draw_line({block.left, block.top - 1}, {block.right, block.top - 1}, entry.pen);
    }
}

}  // namespace

// A Shadow style with face_inset 0 and frame_width 3 reaches 1 to the left and above and 4 to the
// right and below, so 10 to 20 becomes 9 to 24 on either axis. ui_style_face_rect takes the same
// amounts off, so each undoes the other.
UiRect ui_style_outer_rect(const UiRect& rect, int style) {
    const FrameReach reach = frame_reach(style);
    return {rect.left - reach.left, rect.top - reach.top, rect.right + reach.right,
            rect.bottom + reach.bottom};
}

UiRect ui_style_face_rect(const UiRect& outer, int style) {
    const FrameReach reach = frame_reach(style);
    return {outer.left + reach.left, outer.top + reach.top, outer.right - reach.right,
            outer.bottom - reach.bottom};
}

void ui_draw_style_frame(const UiRect& rect, int style) {
    const StyleEntry& entry = ui_style_entry(style);
    const int d = entry.frame_width;
    // The frame starts outside the rectangle by the inset, while ui_draw_label_box shrinks the
    // face by the same inset. A positive inset therefore leaves a gap of twice its size between
    // face and frame, where the screen keeps what it showed.
    const UiRect r = rect.grown(entry.face_inset + 1);
    switch (entry.frame_type) {
        case FrameType::Plain:
            for (int i = 0; i < d; ++i) ring(r.grown(i), dark(), dark());
            break;
        case FrameType::ThreeTone:
            // With d = 2, rings 0 and 1 are dark, 2 and 3 light, 4 and 5 dark. When d is 0 the
            // loop does not run, so the division by d is not reached.
            for (int i = 0; i < 3 * d; ++i) {
                const int colour = (i / d) == 1 ? light() : dark();
                ring(r.grown(i), colour, colour);
            }
            break;
        case FrameType::Sunken: draw_sunken(r, d); break;
        case FrameType::Shadow: draw_shadow(r, d); break;
        case FrameType::Raised: draw_raised(r, d); break;
        case FrameType::Patterned: draw_patterned(r, d); break;
        default: break;
    }
}

void ui_set_frame_colors(FrameColors colours) {
    state().frame = colours;
}

FrameColors ui_frame_colors() {
    return state().frame;
}

void ui_draw_label_box(const UiRect& rect, std::string_view label, int style, int hot_key) {
    const StyleEntry& entry = ui_style_entry(style);
    const Port saved = gfx_port();
    ui_draw_style_frame(rect, style);
    ui_use_style(style);
    const UiRect face = rect.grown(-entry.face_inset);
    ui_fill_rect(face, entry.pattern);
    // These inner edge lines come after the fill, which would cover them.
    if (entry.frame_type == FrameType::Raised && entry.back == kColourWhite) {
        ui_draw_line({face.left, face.bottom}, {face.left, face.top}, kFaceLightColour);
        ui_draw_line({face.left, face.top}, {face.right, face.top}, kFaceLightColour);
    }
    gfx_port() = saved;
    if (!label.empty()) ui_draw_box_text(label, rect, style, hot_key);
}

void ui_draw_box_text(std::string_view text, const UiRect& rect, int style, int hot_key) {
    if (text.empty()) return;
    const StyleEntry& entry = ui_style_entry(style);
    const Port saved = gfx_port();
    const unsigned place = sides(entry.label_place);
    const bool outside = (place & kPlaceOutside) != 0;
    // An outside label is measured from the frame's outer edge, so that it clears the frame as
    // well as the box.
    const UiRect r = outside ? ui_style_outer_rect(rect, style) : rect;
    const bool vertical = (entry.marks & 0x03) != 0;
    const std::vector<std::string_view> lines = ui_text_lines(text);
    const int w = ui_char_width();
    const int h = ui_line_height();
    const int width = ui_text_longest_line(text) * w;
    const UiRect block = place_block(r, place, width, static_cast<int>(lines.size()) * h);
    // An outside label lies on whatever is round its box: the colour that the label's own place shows most.
    int back = entry.back;
    // Reads the screen, so whatever surrounds the box has to be drawn before its label. The
    // entry's own colour is the fallback when the place is off the screen.
    if (outside) back = ui_ground_colour(vertical ? strip_beside(r, place) : block.grown(2), entry.back);
    // Comes last, so that the menu style overrides both the entry's colour and the one read from
    // the screen.
    if (style == kStyleMenu) back = kPanelColour;
    ui_use_colors(entry.pen, back);
    if (vertical) {
        draw_vertical_text(text, r);
        gfx_port() = saved;
        return;
    }
    decorate_block(block, r, entry, back);
    const std::vector<UiPoint> starts = line_starts(block, place, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) ui_draw_text(starts[i], lines[i]);
    // Marked once all lines are drawn, since a line's mark reaches into the cells of the next.
    if ((entry.label_look & kLabelMarksHotKey) != 0 && hot_key != 0) {
        // Stops at the first line that holds the key, so at most one letter of a label is marked.
        // This has to happen before the port is put back, since an underline takes the current
        // pen.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (ui_mark_hotkey_letter(starts[i], lines[i], hot_key, i + 1 < lines.size())) break;
        }
    }
    gfx_port() = saved;
}

// Repeats the placement steps of ui_draw_box_text so that each line lands exactly where that
// function put it; the two have to stay in step. No ground is painted and no hot key marked. Empty
// text and vertical styles draw nothing.
void ui_draw_box_lines_over(std::string_view text, const UiRect& rect, int style, int pen) {
    const StyleEntry& entry = ui_style_entry(style);
    if (text.empty() || (entry.marks & 0x03) != 0) return;
    const unsigned place = sides(entry.label_place);
    const UiRect r = (place & kPlaceOutside) != 0 ? ui_style_outer_rect(rect, style) : rect;
    const std::vector<std::string_view> lines = ui_text_lines(text);
    const int w = ui_char_width();
    const int h = ui_line_height();
    const UiRect block =
        place_block(r, place, ui_text_longest_line(text) * w, static_cast<int>(lines.size()) * h);
    const Port saved = gfx_port();
    ui_use_colors(pen, pen);
    gfx_port().mode = RasterMode::Overlay;
    const std::vector<UiPoint> starts = line_starts(block, place, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) ui_draw_text(starts[i], lines[i]);
    gfx_port() = saved;
}

void ui_set_hotkey_color(std::optional<int> colour) {
    state().hotkey_colour = colour;
}

std::optional<int> ui_hotkey_color() {
    return state().hotkey_colour;
}

// Compares without regard to case and marks the first match only. With characters 8 wide, 'v' in
// "Save" has index 2, so its underline runs from at.x + 16 to at.x + 23. Keys outside '!' to '~'
// are refused, which covers 0 for no key and keeps the cast to char in range.
bool ui_mark_hotkey_letter(UiPoint at, std::string_view line, int hot_key, bool line_follows) {
    if (hot_key <= ' ' || hot_key > '~') return false;
    line = line.substr(0, line.find('\n'));
    const char wanted = to_upper(static_cast<char>(hot_key));
    const auto found = std::ranges::find_if(line, [&](char c) { return to_upper(c) == wanted; });
    if (found == line.end()) return false;
    const int w = ui_char_width();
    const int x = at.x + w * static_cast<int>(found - line.begin());
    const std::optional<int> colour = state().hotkey_colour;
    if (!colour) {
        // Under a line that another follows, the mark keeps to its own line's cells.
        const int y = line_follows ? at.y : at.y + 1;
        ui_draw_line({x, y}, {x + w - 1, y}, gfx_port().pen);
    } else {
        // Draws the one letter again over itself. Pen and mode are put back because the caller
        // goes on using the same port.
        Port& port = gfx_port();
        const Colour pen = port.pen;
        const RasterMode mode = port.mode;
        port.pen = static_cast<Colour>(ui_map_colour(*colour));
        port.mode = RasterMode::Overlay;
        ui_draw_text({x, at.y}, std::string_view(&*found, 1));
        port.pen = pen;
        port.mode = mode;
    }
    return true;
}

void ui_msgline_set_align(Alignment alignment) {
    state().msgline = alignment;
}

Alignment ui_msgline_align() {
    return state().msgline;
}

UiPoint ui_msgline_draw(std::string_view text, const UiRect& rect) {
    const int width = gfx_text_width(text);
    const int h = ui_line_height();
    const Alignment align = state().msgline;
    int x = (rect.left + rect.right - width) / 2 + 1;
    if (align.across == Align::Start) x = rect.left + 2;
    if (align.across == Align::End) x = rect.right - width - 2;
    int y = (rect.top + rect.bottom + h) / 2;
    if (align.down == Align::Start) y = rect.top + h + 2;
    if (align.down == Align::End) y = rect.bottom - 2;
    state().msgline_point = {x, y};
    ui_draw_text({x, y}, text);
    return {x, y};
}

UiPoint ui_msgline_point() {
    return state().msgline_point;
}

}  // namespace kestrel
