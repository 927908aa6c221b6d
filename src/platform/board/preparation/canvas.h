// Drawing straight into board memory, for the images that are stored there before any program runs.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/board/memory.h"
#include "platform/board/picture/compose.h"
#include "platform/graphics/geometry.h"

namespace kestrel {

// Colour comes only in cells of 4 x 4 pixels, so everything finer is drawn in luminance alone.
class Canvas {
public:
    Canvas(const BoardPicture& corner, int width, int height, const Font& font)
        : planes_(board_planes(corner, width, height)), font_(font) {}

    // Colours every cell that the rectangle touches.
    void paint(const Rect& area, Yuv colour) const;
    void shade(const Rect& area, uint8_t luma) const;
    void shade_polygon(std::initializer_list<Vertex> outline, uint8_t luma) const;
    // One line round the inside of the rectangle, in one shade above and left and another below and right.
    void bevel(const Rect& area, uint8_t upper, uint8_t lower) const;

    void write(Point corner, std::string_view text, uint8_t luma) const;
    void write_centred(const Rect& area, std::string_view text, uint8_t luma) const;
    // Underlines the character at `hot_key`.
    void write_label(Point corner, std::string_view text, std::size_t hot_key, uint8_t luma) const;
    int text_width(std::string_view text) const { return static_cast<int>(text.size()) * font_.width(); }

private:
    Planes planes_;
    const Font& font_;
};

}  // namespace kestrel
