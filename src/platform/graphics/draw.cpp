/*
 * Turns lines, frames, fills, ovals and text into changes of the current port's pixels. A drawing
 * call makes one Canvas, which fixes the target and clip for its duration, so the port's bitmap
 * and clip must be set before the call. Solid shapes are broken into rectangles for paint(), which
 * clips them and applies the raster mode; patterns and characters go pixel by pixel through
 * Canvas::put_pen_or_back. Block and bitmap copies move whole rows and ignore the raster mode.
 * When the Canvas goes, it reports a changed screen if anything was written there.
 */
#include "platform/graphics/draw.h"

#include <cmath>
#include <cstdlib>

#include "platform/graphics/canvas.h"

namespace kestrel {
namespace {

// Patterns are fixed to the picture's origin, so neighbouring fills join without a seam.
bool pattern_inks(FillPattern pattern, Point p) {
    switch (pattern) {
        case FillPattern::Back: return false;
        // Row 0 inks x = 0, 4, 8 and row 1 inks x = 2, 6, 10, so the dots are staggered.
        case FillPattern::Sparse: return p.x % 2 == 0 && (p.x / 2 + p.y) % 2 == 0;
        case FillPattern::Half: return (p.x + p.y) % 2 == 0;
        // The exact complement of Sparse, which makes it three quarters.
        case FillPattern::Dense: return !pattern_inks(FillPattern::Sparse, p);
        // Row 0 inks x = 0, 4 and row 1 inks x = 3, 7: each row shifts left by one, which gives
        // the diagonal.
        case FillPattern::Hatch: return (p.x + p.y) % 4 == 0;
        default: return true;
    }
}

void paint(Canvas& canvas, const Rect& rect, Colour colour, RasterMode mode) {
    const Rect area = rect.intersection(canvas.clip);
    // Returning before write_at keeps the Canvas from reporting a change when nothing is visible.
    if (area.empty()) return;
    // With the colour masked first, neither replacing nor exclusive-or can set bits above the mask
    // in a pixel that had none.
    colour &= kColourMask;
    for (int y = area.top; y <= area.bottom; ++y) {
        // The clip lies inside the bounds, so the whole stretch is in one row of the picture.
        const std::span row(canvas.write_at({area.left, y}), area.width());
        if (mode == RasterMode::Xor) {
            for (Colour& pixel : row) pixel ^= colour;
        } else {
            std::memset(row.data(), colour, row.size());
        }
    }
}

void paint_with_pen(Canvas& canvas, const Rect& rect) {
    paint(canvas, rect, canvas.port.pen, canvas.port.mode);
}

void fill(Canvas& canvas, const Rect& rect, FillPattern pattern) {
    if (pattern == FillPattern::Back) return paint(canvas, rect, canvas.port.back, canvas.port.mode);
    if (pattern == FillPattern::Pen) return paint_with_pen(canvas, rect);
    const Rect area = rect.intersection(canvas.clip);
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x)
            canvas.put_pen_or_back({x, y}, pattern_inks(pattern, {x, y}));
    }
}

// The part of row y that the oval covers; empty when it covers none.
Rect oval_row(const Rect& oval, int y) {
    // A right edge of -1 left of 0 makes the rectangle empty, while y stays valid for the caller.
    if (oval.empty() || y < oval.top || y > oval.bottom) return {0, y, -1, y};
    // The height of the row's middle, on a scale from -1 at the top edge to 1 at the bottom. In an
    // oval 5 high the rows give -0.8, -0.4, 0, 0.4 and 0.8; it never reaches 1, so the square root
    // below stays real.
    const double from_centre = (2.0 * (y - oval.top) + 1) / oval.height() - 1;
    const double uncovered = oval.width() * (1 - std::sqrt(1 - from_centre * from_centre)) / 2;
    // For 5 by 5 the top row leaves 5 * (1 - 0.6) / 2 = 1 pixel free on each side, so the rows
    // cover 3, 5, 5, 5 and 3 pixels. The limit keeps at least one pixel in every row of a narrow
    // oval.
    const int inset = std::min(static_cast<int>(std::lround(uncovered)), (oval.width() - 1) / 2);
    return {oval.left + inset, y, oval.right - inset, y};
}

template <typename DrawRow>
void for_each_oval_row(const Rect& oval, DrawRow draw_row) {
    Canvas canvas;
    // Only saves rows outside the clip. Each row is still computed from the full oval, so clipping
    // does not change its shape.
    const Rect visible = oval.intersection(canvas.clip);
    for (int y = visible.top; y <= visible.bottom; ++y) draw_row(canvas, oval_row(oval, y));
}

int rounded_share(int whole, int step, int steps) {
    // Worked out in floating point, so the product cannot overflow. Halves round away from zero: 3
    // * 1 / 2 gives 2. `steps` must not be 0.
    return static_cast<int>(std::lround(static_cast<double>(whole) * step / steps));
}

int cell_top(const Font& font, TextAlign align) {
    // The distance from the pen's y to the cell's top row. With a height of 16, Bottom gives -15,
    // which puts the last row at the pen; with an ascent of 12, BaseLine gives -11.
    switch (align) {
        case TextAlign::Bottom: return 1 - font.height();
        case TextAlign::BaseLine: return 1 - font.ascent();
        default: return 0;
    }
}

void draw_character(Canvas& canvas, const Font& font, char character) {
    const Point pen = canvas.port.position;
    const int top = cell_top(font, canvas.port.text_align);
    const bool across = canvas.port.text_angle == TextAngle::Across;
    for (int y = 0; y < font.height(); ++y) {
        for (int x = 0; x < font.width(); ++x) {
            // Down maps the cell's rows to columns going left and its columns to rows going down.
            // With the pen at (100, 50) and `top` 0, cell pixel (2, 3) lands on (102, 53) across
            // and on (97, 52) down.
            const Point at = across ? Point{pen.x + x, pen.y + top + y} : Point{pen.x - top - y, pen.y + x};
            canvas.put_pen_or_back(at, font.ink(character, x, y));
        }
    }
    (across ? canvas.port.position.x : canvas.port.position.y) += font.width();
}

}  // namespace

Port& gfx_port() {
    return machine_local<Port>();
}

void gfx_start() {
    gfx_port() = {};
}

void gfx_set_colours(Colour pen, Colour back) {
    gfx_port().pen = pen;
    gfx_port().back = back;
}

Colour gfx_pixel(Point at) {
    const Canvas canvas;
    // Tested against the bounds, not the clip, so pixels outside the clip can be read too.
    return canvas.bounds.contains(at) ? *canvas.read_at(at) : 0;
}

void gfx_move_to(Point to) {
    gfx_port().position = to;
}

void gfx_line(Point from, Point to) {
    Canvas canvas;
    // Set before drawing, so that both ways out leave the pen at the end point.
    canvas.port.position = to;
    const auto nib = [&](Point at) { return Rect::sized(at, canvas.port.pen_size, canvas.port.pen_size); };
    // A level or upright line, or a single point, is one rectangle, so exclusive-or touches each
    // of its pixels once.
    if (from.x == to.x || from.y == to.y) return paint_with_pen(canvas, nib(from).united(nib(to)));

    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // Not 0 here, since both coordinates differ. One step per pixel of the longer side leaves no
    // gaps: (0, 0) to (4, 2) visits (1, 1), (2, 1) and (3, 2) on the way.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int step = 0; step <= steps; ++step) {
        paint_with_pen(
            canvas, nib({from.x + rounded_share(dx, step, steps), from.y + rounded_share(dy, step, steps)}));
    }
}

// The four sides do not overlap, so a frame drawn by exclusive-or has its corners.
void gfx_frame_rect(const Rect& rect) {
    Canvas canvas;
    const Rect inner = rect.grown(-canvas.port.pen_size);
    // When the pen's sides meet, nothing is left inside and the frame is a solid rectangle.
    if (inner.empty()) return paint_with_pen(canvas, rect);
    paint_with_pen(canvas, {rect.left, rect.top, rect.right, inner.top - 1});
    paint_with_pen(canvas, {rect.left, inner.bottom + 1, rect.right, rect.bottom});
    paint_with_pen(canvas, {rect.left, inner.top, inner.left - 1, inner.bottom});
    paint_with_pen(canvas, {inner.right + 1, inner.top, rect.right, inner.bottom});
}

void gfx_fill_rect(const Rect& rect, FillPattern pattern) {
    Canvas canvas;
    fill(canvas, rect, pattern);
}

void gfx_paint_rect(const Rect& rect, Colour colour) {
    Canvas canvas;
    paint(canvas, rect, colour, canvas.port.mode);
}

void gfx_invert_rect(const Rect& rect) {
    Canvas canvas;
    // Exclusive-or with all colour bits, whatever the port's pen and mode. Doing it twice restores
    // the picture.
    paint(canvas, rect, kColourMask, RasterMode::Xor);
}

void gfx_frame_oval(const Rect& rect) {
    const Rect inner = rect.grown(-gfx_port().pen_size);
    for_each_oval_row(rect, [&](Canvas& canvas, const Rect& row) {
        const Rect hole = oval_row(inner, row.top);
        // Rows above and below the hole belong wholly to the outline.
        if (hole.empty()) return paint_with_pen(canvas, row);
        // Where rounding starts the hole in the same column as the oval, the limit still draws one
        // pixel, so the outline does not break.
        paint_with_pen(canvas, {row.left, row.top, std::max(row.left, hole.left - 1), row.top});
        paint_with_pen(canvas, {std::min(row.right, hole.right + 1), row.top, row.right, row.top});
    });
}

void gfx_fill_oval(const Rect& rect, FillPattern pattern) {
    for_each_oval_row(rect, [&](Canvas& canvas, const Rect& row) { fill(canvas, row, pattern); });
}

void gfx_invert_oval(const Rect& rect) {
    for_each_oval_row(
        rect, [](Canvas& canvas, const Rect& row) { paint(canvas, row, kColourMask, RasterMode::Xor); });
}

void gfx_move_block(const Rect& area, int dx, int dy) {
    Canvas canvas;
    // The source is cut to the picture before it is moved and the target to the clip afterwards,
    // so both ends of the copy lie inside the picture.
    const Rect to = area.intersection(canvas.bounds).moved(dx, dy).intersection(canvas.clip);
    if (to.empty()) return;
    for (int row = 0; row < to.height(); ++row) {
        // Moving down starts with the bottom row, so that overlapping rows are read before they
        // are overwritten. Overlap within a row is left to memmove.
        const int y = dy > 0 ? to.bottom - row : to.top + row;
        std::memmove(canvas.write_at({to.left, y}), canvas.read_at({to.left - dx, y - dy}), to.width());
    }
}

void gfx_copy_bitmap(const Bitmap& source, Point to) {
    Canvas canvas;
    const Rect area = source.rect().moved(to.x, to.y).intersection(canvas.clip);
    if (area.empty()) return;
    for (int y = area.top; y <= area.bottom; ++y) {
        // Skips what the clip cuts off: with `to.x` at -3 and the area starting at 0, the row is
        // read from column 3.
        const Colour& first = source.pixels[(y - to.y) * source.width + area.left - to.x];
        std::memmove(canvas.write_at({area.left, y}), &first, area.width());
    }
}

void gfx_draw_text(std::string_view text) {
    Canvas canvas;
    if (!canvas.port.font) return;
    // Each character moves the port's position on by its width, which is where the next one
    // starts.
    for (const char character : text) draw_character(canvas, *canvas.port.font, character);
}

void gfx_draw_text(Point at, std::string_view text) {
    gfx_move_to(at);
    gfx_draw_text(text);
}

int gfx_text_width(std::string_view text) {
    const auto& font = gfx_port().font;
    // The length along the writing direction, so it holds for text running down as well.
    return font ? font->width() * static_cast<int>(text.size()) : 0;
}

}  // namespace kestrel
