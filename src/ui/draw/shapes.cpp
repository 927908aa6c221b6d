/*
 * Draws marks, arrows, rulers and round pictures out of the lines, fills and ovals of the paint
 * layer. Arrows are a shaft or a base line plus a head built row by row from its tip. Both kinds
 * of ruler go through draw_ticks, and the gauge versions first work out a strip beside the gauge
 * and add up to three labels. Pictures are nested ovals whose insets have to agree between
 * drawing, marking and unmarking. Only the mark style is kept between calls.
 */
#include "ui/draw/shapes.h"

#include <algorithm>

#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/text_lines.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

struct ShapeState {
    MarkStyle mark = MarkStyle::Tick;
};

ShapeState& state() {
    return machine_local<ShapeState>();
}

int pen() {
    return gfx_port().pen;
}

void draw_tick(const UiRect& r) {
    // The mark has the mean size of a character cell's sides, less if the rectangle is smaller.
    // For cells of 8 by 16 in a large enough rectangle, size is 12 and the short arm 4: the tick
    // goes from (x - 6, y) down to (x - 2, y + 4) and up to (x + 5, y - 3) around the centre (x,
    // y).
    const int size = std::min({(ui_char_width() + ui_line_height()) / 2, r.width(), r.height()});
    const UiPoint centre = r.centre();
    const int left = centre.x - size / 2;
    const int bottom = centre.y + size / 3;
    const int short_arm = size / 3;
    // The second pass repeats both arms one row lower, which makes them two pixels thick.
    for (int thick = 0; thick < 2; ++thick) {
        ui_draw_line({left, bottom - short_arm + thick}, {left + short_arm, bottom + thick}, pen());
        ui_draw_line({left + short_arm, bottom + thick},
                     {left + size - 1, bottom - size + short_arm + 1 + thick}, pen());
    }
}

void draw_cross(const UiRect& r) {
    // Three passes side by side thicken the strokes and reach one pixel past `r` on the left and
    // right. The margin of 2 that ui_draw_item_mark takes off keeps them inside its rectangle.
    for (int offset = -1; offset <= 1; ++offset) {
        ui_draw_line({r.left + offset, r.top}, {r.right + offset, r.bottom}, pen());
        ui_draw_line({r.right + offset, r.top}, {r.left + offset, r.bottom}, pen());
    }
}

// The rows of a head pointing up, from its tip at `tip` downwards, as wide as `half` on each side at most.
struct Head {
    UiRect area{};
    bool across = false;   // points left or right
    bool forward = false;  // points down or right
};

constexpr int kBaseLineRoom = 2;  // the line and the gap before it

// Draws the line at the base end of the head's area and leaves the area to the head.
void draw_base_line(Head& head, int head_length, int colour) {
    UiRect& r = head.area;
    const int breadth = head.across ? r.height() : r.width();
    // Works out the widest row as draw_head does, so that line and head are equally wide. It needs
    // head_length passed in, because the area still includes the room for the line here. A breadth
    // of 10 from 0 to 9 gives 5 steps, middle 4, and a line from 0 to 9.
    const int steps = std::min(head_length, (breadth + 1) / 2);
    const int middle_row = head.across ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
    const int from = middle_row - (steps - 1);
    const int to = middle_row + (steps - 1) + (breadth + 1) % 2;
    // The base is at the start of the area for a head pointing down or right, else at its end.
    const int along = head.forward ? (head.across ? r.left : r.top) : (head.across ? r.right : r.bottom);
    if (head.across) {
        ui_draw_line({along, from}, {along, to}, colour);
    } else {
        ui_draw_line({from, along}, {to, along}, colour);
    }
    // Takes the line and its gap off the base end, so that what draw_head then gets is exactly the
    // head's length.
    if (head.forward) {
        (head.across ? r.left : r.top) += kBaseLineRoom;
    } else {
        (head.across ? r.right : r.bottom) -= kBaseLineRoom;
    }
}

void draw_head(const Head& head, const ArrowShape& shape) {
    const UiRect& r = head.area;
    const int length = head.across ? r.width() : r.height();
    const int breadth = head.across ? r.height() : r.width();
    const int steps = std::min(length, (breadth + 1) / 2);
    const int middle_row = head.across ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
    // An even breadth has no middle pixel, so each row gets one more at its far end. Breadth 9
    // gives rows of 1, 3, 5, 7 and 9 pixels, breadth 10 rows of 2, 4, 6, 8 and 10.
    const int odd = (breadth + 1) % 2;
    // Goes from the tip to the base. Each row is filled first and its two end pixels are then
    // overdrawn, which forms the slanted outline; with base_line set the last row is outline
    // throughout and closes the shape.
    for (int step = 0; step < steps; ++step) {
        const int along =
            head.forward ? (head.across ? r.right : r.bottom) - step : (head.across ? r.left : r.top) + step;
        const int from = middle_row - step;
        const int to = middle_row + step + odd;
        const bool edge = step == steps - 1;
        if (head.across) {
            ui_draw_line({along, from}, {along, to},
                         edge && shape.base_line ? shape.outline_colour : shape.fill_colour);
            ui_draw_line({along, from}, {along, from}, shape.outline_colour);
            ui_draw_line({along, to}, {along, to}, shape.outline_colour);
        } else {
            ui_draw_line({from, along}, {to, along},
                         edge && shape.base_line ? shape.outline_colour : shape.fill_colour);
            ui_draw_line({from, along}, {from, along}, shape.outline_colour);
            ui_draw_line({to, along}, {to, along}, shape.outline_colour);
        }
    }
}

void draw_ticks(const UiRect& r, int colour, unsigned place_bits, const RulerTicks& ticks, bool across) {
    const int length = across ? r.width() : r.height();
    const int divisions = std::max(1, ticks.divisions);
    // Sharing out length + 2 pixels leaves a remainder that the first divisions take up one pixel
    // each. A length of 100 in 8 divisions gives pitch 12 and extra 6: six divisions of 13 and two
    // of 12. A pitch of 0 means more divisions than pixels, and nothing is drawn.
    const int pitch = (length + 2) / divisions;
    if (pitch <= 0) return;
    int extra = (length + 2) % divisions;
    int start = across ? r.left : r.top;
    // With fit, all divisions stay equally long and the rest goes to both ends: in the same
    // example they take 96 pixels and start 2 further on.
    if (ticks.fit) {
        start += (length - divisions * pitch) / 2;
        extra = 0;
    }
    // For a ruler that runs down, the top bit stands for its left edge and the bottom bit for its
    // right one, since `low` and `high` are then columns. Neither bit, or both, centres the ticks
    // and leaves out the edge line.
    const unsigned place = place_bits & (kPlaceTop | kPlaceBottom);
    const int breadth = across ? r.height() : r.width();
    const int low = across ? r.top : r.left;
    const int high = across ? r.bottom : r.right;
    const int middle = (low + high) / 2;
    const auto tick = [&](int at, int size) {
        int from = middle - size / 2;
        int to = middle + size / 2;
        if (place == kPlaceTop) from = low, to = low + size;
        if (place == kPlaceBottom) from = high - size, to = high;
        if (across) {
            ui_draw_line({at, from}, {at, to}, colour);
        } else {
            ui_draw_line({from, at}, {to, at}, colour);
        }
    };
    const int end = start + divisions * pitch + extra - 1;
    if (place == kPlaceTop || place == kPlaceBottom) {
        const int line = place == kPlaceTop ? low : high;
        if (across) {
            ui_draw_line({start, line}, {std::min(end, r.right), line}, colour);
        } else {
            ui_draw_line({line, start}, {line, std::min(end, r.bottom)}, colour);
        }
    }
    int at = start;
    // Runs once more than there are divisions, to close the last one. That tick is held to the
    // ruler's end, because the divisions together can be longer than the ruler.
    for (int division = 0; division <= divisions; ++division) {
        tick(std::min(at, across ? r.right : r.bottom), breadth - 1);
        if (division == divisions) break;
        const int this_pitch = pitch + (division < extra ? 1 : 0);
        for (int minor = 1; minor <= ticks.minor; ++minor) {
            // Multiplying before dividing spreads the rounding: a pitch of 13 with 2 minor ticks
            // puts them at 4 and 8.
            tick(at + this_pitch * minor / (ticks.minor + 1), (breadth - 1) / 2);
        }
        at += this_pitch;
    }
}

// Counts the ticks between two long ones, not the parts, so 10 ticks cut a division into 11. A
// gauge 200 wide with 4 divisions has 50 pixels in each and gets 10; below 5 pixels there are
// none.
int minor_ticks(int division_length) {
    if (division_length >= 50) return 10;
    if (division_length >= 20) return 5;
    if (division_length >= 5) return 2;
    return 0;
}

// The labels go on the far side of the ruler from the gauge: `outward` is -1 above or left, 1 below or right.
void draw_gauge_labels(const UiRect& ruler, std::string_view labels, int style, bool across, int outward) {
    const std::vector<std::string_view> parts = ui_text_lines(labels, ':');
    const Port saved = gfx_port();
    const int w = ui_char_width();
    const int h = ui_line_height();
    // The labels' band beside the ruler: the colour that it shows most is the one that they lie on.
    const UiRect band =
        across ? (outward < 0 ? UiRect{ruler.left, ruler.top - 4 - h, ruler.right, ruler.top - 4}
                              : UiRect{ruler.left, ruler.bottom + 4, ruler.right, ruler.bottom + 4 + h})
               : (outward < 0 ? UiRect{ruler.left - 4 - 3 * w, ruler.top, ruler.left - 4, ruler.bottom}
                              : UiRect{ruler.right + 4, ruler.top, ruler.right + 4 + 3 * w, ruler.bottom});
    // The ground is read once, before any label is drawn, and serves all of them.
    ui_use_colors(ui_style_pen(style), ui_ground_colour(band, ui_style_back(style)));
    // The parts come in the order middle, low end, high end: "50:0:100" puts 50 at the centre, 0
    // at the left or bottom and 100 at the right or top. Parts after the third are ignored.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        const int width = static_cast<int>(parts[i].size()) * w;
        UiPoint at{};
        if (across) {
            const int centres[] = {ruler.centre().x, ruler.left, ruler.right};
            const int base = outward < 0 ? ruler.top - 4 : ruler.bottom + 4 + h - 1;
            // Labels are centred on their points but held within the ruler's ends, so the two end
            // labels line up with its edges.
            at = {std::clamp(centres[i] - width / 2, ruler.left, ruler.right + 1 - width), base};
        } else {
            const int centres[] = {ruler.centre().y, ruler.bottom, ruler.top};
            const int left = outward < 0 ? ruler.left - 4 - width : ruler.right + 4;
            at = {left, std::clamp(centres[i] + h / 2, ruler.top + h - 1, ruler.bottom)};
        }
        ui_draw_text(at, parts[i]);
    }
    gfx_port() = saved;
}

}  // namespace

void ui_set_mark_style(MarkStyle style) {
    state().mark = style;
}

// Drawn in the port's current pen, which the caller has to set. A rectangle with nothing left
// after the margin of 2 gets no mark.
void ui_draw_item_mark(const UiRect& rect) {
    const UiRect r = rect.grown(-2);
    if (r.empty()) return;
    switch (state().mark) {
        case MarkStyle::Dot: gfx_fill_oval(r, FillPattern::Pen); break;
        case MarkStyle::Box: gfx_fill_rect(r, FillPattern::Pen); break;
        case MarkStyle::Tick: draw_tick(r); break;
        case MarkStyle::Cross: draw_cross(r); break;
    }
}

void ui_draw_arrow(const UiRect& rect, const ArrowShape& shape) {
    UiRect r = rect.grown(-1);
    if (r.empty()) return;
    const bool across = shape.direction == ArrowDirection::Left || shape.direction == ArrowDirection::Right;
    const bool forward = shape.direction == ArrowDirection::Down || shape.direction == ArrowDirection::Right;
    const int breadth = across ? r.height() : r.width();
    // A head widens by one pixel on each side per row, so half the breadth, rounded up, is its
    // full length; a shorter rectangle cuts it off.
    const int head_length = std::min(across ? r.width() : r.height(), (breadth + 1) / 2);
    Head head{r, across, forward};
    if (shape.shaft_width <= 0) {
        // The head alone sits in the middle of the longer side; a base line stands one pixel off its base,
        // so that it shows also where the head is filled in the outline colour.
        const int bar = shape.base_line && head_length + kBaseLineRoom <= (across ? r.width() : r.height())
                            ? kBaseLineRoom
                            : 0;
        // For an up arrow in 0 to 19 both ways, `r` is 1 to 18 and the head 9 long. With a base
        // line the length is 11 and the area rows 4 to 14: the head takes 4 to 12, row 13 stays
        // free and the line is on 14.
        const int length = head_length + bar;
        if (across) {
            const int left = (r.left + r.right + 1 - length) / 2;
            head.area = {left, r.top, left + length - 1, r.bottom};
        } else {
            const int top = (r.top + r.bottom + 1 - length) / 2;
            head.area = {r.left, top, r.right, top + length - 1};
        }
        if (bar > 0) draw_base_line(head, head_length, shape.outline_colour);
    } else {
        // A shaft of 5 reaches 2 to each side of the centre, one of 4 from 2 before it to 1 after.
        // It stops where the head's widest row begins, and the head keeps the whole of `r` as its
        // area because draw_head counts from the tip.
        const int half = shape.shaft_width / 2;
        UiRect shaft{};
        if (across) {
            const int y = r.centre().y;
            shaft = forward
                        ? UiRect{r.left, y - half, r.right - head_length, y - half + shape.shaft_width - 1}
                        : UiRect{r.left + head_length, y - half, r.right, y - half + shape.shaft_width - 1};
        } else {
            const int x = r.centre().x;
            shaft = forward
                        ? UiRect{x - half, r.top, x - half + shape.shaft_width - 1, r.bottom - head_length}
                        : UiRect{x - half, r.top + head_length, x - half + shape.shaft_width - 1, r.bottom};
        }
        ui_paint_rect(shaft, shape.fill_colour);
        ui_outline_rect(shaft, shape.outline_colour, shape.outline_colour);
    }
    draw_head(head, shape);
}

void ui_draw_ruler_across(const UiRect& rect, int style, const RulerTicks& ticks) {
    draw_ticks(rect, ui_style_pen(style), ui_style_entry(style).label_place, ticks, true);
}

void ui_draw_ruler_down(const UiRect& rect, int style, const RulerTicks& ticks) {
    draw_ticks(rect, ui_style_pen(style), ui_style_entry(style).label_place, ticks, false);
}

void ui_draw_gauge_ruler_across(const UiRect& rect, std::string_view labels, int style, int divisions) {
    const int tick = ui_line_height() / 2;
    const bool above = (ui_style_entry(style).label_place & kPlaceTop) != 0;
    const UiRect ruler = above ? UiRect{rect.left, rect.top - 2 - tick, rect.right, rect.top - 2}
                               : UiRect{rect.left, rect.bottom + 2, rect.right, rect.bottom + 2 + tick};
    const int minor = minor_ticks(rect.width() / std::max(1, divisions));
    // The side is turned round: a ruler above the gauge has its edge line at its own bottom, next
    // to the gauge, and its ticks pointing away.
    draw_ticks(ruler, ui_style_pen(style), above ? kPlaceBottom : kPlaceTop,
               {.divisions = divisions, .minor = minor}, true);
    if (!labels.empty()) draw_gauge_labels(ruler, labels, style, true, above ? -1 : 1);
}

void ui_draw_gauge_ruler_down(const UiRect& rect, std::string_view labels, int style, int divisions) {
    const int tick = ui_char_width();
    const bool left = (ui_style_entry(style).label_place & kPlaceLeft) != 0;
    const UiRect ruler = left ? UiRect{rect.left - 2 - tick, rect.top, rect.left - 2, rect.bottom}
                              : UiRect{rect.right + 2, rect.top, rect.right + 2 + tick, rect.bottom};
    const int minor = minor_ticks(rect.height() / std::max(1, divisions));
    // draw_ticks knows only the top and bottom bits, so a ruler on the left passes bottom to get
    // its edge line on the right, next to the gauge.
    draw_ticks(ruler, ui_style_pen(style), left ? kPlaceBottom : kPlaceTop,
               {.divisions = divisions, .minor = minor}, false);
    if (!labels.empty()) draw_gauge_labels(ruler, labels, style, false, left ? -1 : 1);
}

// Nests a black ring, a white ring one pixel in and the face from two pixels in. A marked picture
// leaves its label to ui_picture_mark, since ui_draw_box_text would paint the label's ground over
// the dot.
void ui_draw_picture(const UiRect& rect, std::string_view label, int style, bool marked) {
    const Port saved = gfx_port();
    ui_use_colors(kColourBlack, kColourBlack);
    gfx_frame_oval(rect);
    ui_use_colors(kColourWhite, kColourWhite);
    gfx_frame_oval(rect.grown(-1));
    ui_use_style(style);
    gfx_fill_oval(rect.grown(-2), FillPattern::Back);
    gfx_port() = saved;
    if (marked) {
        ui_picture_mark(rect, label, style);
    } else if (!label.empty()) {
        ui_draw_box_text(label, rect, style);
    }
}

// The mark is a dot of the pen's colour across the face, so the label is drawn again on it in the face's
// colour, where it stays readable.
void ui_picture_mark(const UiRect& rect, std::string_view label, int style) {
    const Port saved = gfx_port();
    ui_use_colors(ui_style_pen(style), ui_style_back(style));
    // An inset of 5 leaves 3 pixels of the face showing round the dot.
    gfx_fill_oval(rect.grown(-5), FillPattern::Pen);
    gfx_port() = saved;
    ui_draw_box_lines_over(label, rect, style, ui_style_back(style));
}

// Undoes ui_picture_mark in place by filling the same oval with the face's colour, so both insets
// have to stay equal. The fill wipes out the label where it lay on the dot, and it is drawn again
// in the pen's colour.
void ui_picture_unmark(const UiRect& rect, std::string_view label, int style) {
    const Port saved = gfx_port();
    ui_use_colors(ui_style_back(style), ui_style_back(style));
    gfx_fill_oval(rect.grown(-5), FillPattern::Pen);
    gfx_port() = saved;
    ui_draw_box_lines_over(label, rect, style, ui_style_pen(style));
}

// Starts 3 pixels in, so the black and white rings keep their colours, while a mark's dot and a
// label within the oval are inverted together with the face.
void ui_draw_focus_look(const UiRect& rect) {
    ui_invert_oval(rect.grown(-3));
}

}  // namespace kestrel
