/*
 * Draws rectangles, polygons and text on the planes of one picture in board memory. `paint` sets
 * luminance and colour together; the other methods change luminance alone, so what they draw keeps
 * the colour that was painted there before.
 */
#include "platform/board/preparation/canvas.h"

namespace kestrel {
namespace {

Plane part_of(Plane plane, const Rect& area) {
    return plane.part(area.left, area.top, area.width(), area.height());
}

}  // namespace

// Rectangles include their right and bottom edges, so dividing the edges by the chroma scale also
// takes in cells that are partly covered: pixels 221 to 290 become cells 55 to 72.
void Canvas::paint(const Rect& area, Yuv colour) const {
    const Rect cells{area.left / kChromaScale, area.top / kChromaScale, area.right / kChromaScale,
                     area.bottom / kChromaScale};
    picture_fill({part_of(planes_.y, area), part_of(planes_.u, cells), part_of(planes_.v, cells)}, colour);
}

void Canvas::shade(const Rect& area, uint8_t luma) const {
    plane_fill(part_of(planes_.y, area), luma);
}

void Canvas::shade_polygon(std::initializer_list<Vertex> outline, uint8_t luma) const {
    plane_fill_polygon(planes_.y, {outline.begin(), outline.size()}, luma);
}

void Canvas::bevel(const Rect& area, uint8_t upper, uint8_t lower) const {
    shade({area.left, area.top, area.right, area.top}, upper);
    shade({area.left, area.top, area.left, area.bottom}, upper);
    // The lower shade goes on last and so takes the two corners that both shades share.
    shade({area.left, area.bottom, area.right, area.bottom}, lower);
    shade({area.right, area.top, area.right, area.bottom}, lower);
}

void Canvas::write(Point corner, std::string_view text, uint8_t luma) const {
    plane_draw_text(planes_.y.part(corner.x, corner.y, planes_.y.width, font_.height()), font_, text, luma);
}

void Canvas::write_centred(const Rect& area, std::string_view text, uint8_t luma) const {
    write(
        {area.left + (area.width() - text_width(text)) / 2, area.top + (area.height() - font_.height()) / 2},
        text, luma);
}

void Canvas::write_label(Point corner, std::string_view text, std::size_t hot_key, uint8_t luma) const {
    write(corner, text, luma);
    const Point under{corner.x + text_width(text.substr(0, hot_key)), corner.y + font_.ascent() + 1};
    shade(Rect::sized(under, font_.width() - 1, 1), luma);
}

}  // namespace kestrel
