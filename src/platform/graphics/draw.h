// Drawing through the current port, on the screen or into an off-screen bitmap. Everything is clipped.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/graphics/font.h"
#include "platform/graphics/screen.h"

namespace kestrel {

enum class RasterMode : uint8_t {
    Replace,
    Xor,
    Overlay,  // as Replace, but what would be the back colour (round letters, between dots) is left alone
};

// Numbered as in attribute files. Any other number fills like Pen.
enum class FillPattern : uint8_t {
    Back = 0,    // solid back colour
    Pen = 1,     // solid pen colour
    Sparse = 2,  // a quarter of the pixels in the pen colour, the rest in the back colour
    Half = 3,    // every other pixel
    Dense = 4,   // three quarters
    Hatch = 5,   // thin diagonal lines
};

// Which row of the characters' cells lies at the pen's y. The pen's x is always their left edge.
enum class TextAlign : uint8_t { Bottom, BaseLine, Top };

// Down turns the text clockwise by a quarter, so that it reads from the top down.
enum class TextAngle : uint8_t { Across, Down };

// Plain state: to push and pop a port, copy it and assign it back.
struct Port {
    Bitmap* bitmap = nullptr;  // where drawing goes; the screen when null
    Rect clip = kScreenRect;
    Colour pen = 15;
    Colour back = 0;
    RasterMode mode = RasterMode::Replace;
    int pen_size = 1;  // lines are drawn with a square of this side, reaching right and down
    Point position;
    std::shared_ptr<const Font> font;  // without one, text draws nothing
    TextAlign text_align = TextAlign::Bottom;
    TextAngle text_angle = TextAngle::Across;
};

Port& gfx_port();

// Puts the port back as it was at the end of the scope.
class SavedPort {
public:
    SavedPort() : saved_(gfx_port()) {}
    ~SavedPort() { gfx_port() = saved_; }
    SavedPort(const SavedPort&) = delete;
    SavedPort& operator=(const SavedPort&) = delete;

private:
    Port saved_;
};

// Gives the port its defaults, on the screen.
void gfx_start();

void gfx_set_colours(Colour pen, Colour back);
// 0 outside the port's picture.
Colour gfx_pixel(Point at);

// Lines include both ends. Each of these leaves the pen at its last point.
void gfx_move_to(Point to);
void gfx_line(Point from, Point to);

// Frames lie inside their rectangle. Inverting exchanges colour c with 15 - c.
void gfx_frame_rect(const Rect& rect);
void gfx_fill_rect(const Rect& rect, FillPattern pattern);
void gfx_paint_rect(const Rect& rect, Colour colour);
void gfx_invert_rect(const Rect& rect);
void gfx_frame_oval(const Rect& rect);
void gfx_fill_oval(const Rect& rect, FillPattern pattern);
void gfx_invert_oval(const Rect& rect);

// Copies an area of the port's picture by (dx, dy); the two may overlap.
void gfx_move_block(const Rect& area, int dx, int dy);
// Copies a whole bitmap into the port's picture with its top left at `to`.
void gfx_copy_bitmap(const Bitmap& source, Point to);

// Draws at the pen, in the pen colour on the back colour, and moves the pen behind the text.
void gfx_draw_text(std::string_view text);
void gfx_draw_text(Point at, std::string_view text);
int gfx_text_width(std::string_view text);

}  // namespace kestrel
