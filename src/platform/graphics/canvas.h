// The current port's picture and clip, resolved once for one drawing operation. Private to this folder.
#pragma once

#include "platform/graphics/draw.h"
#include "platform/graphics/shared_state.h"

namespace kestrel {

constexpr Colour kColourMask = kScreenColours - 1;

class Canvas {
public:
    Canvas()
        : port(gfx_port()),
          bounds(port.bitmap ? port.bitmap->rect() : kScreenRect),
          clip(bounds.intersection(port.clip)),
          pixels_(port.bitmap ? port.bitmap->pixels.data() : screen_state().pixels.data()) {}
    ~Canvas() {
        if (drawn_ && !port.bitmap) screen_changed();
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The point must lie in `bounds`; the rest of its row follows it in memory.
    const Colour* read_at(Point p) const { return pixels_ + offset(p); }
    Colour* write_at(Point p) {
        drawn_ = true;
        return pixels_ + offset(p);
    }

    // Clipped, in the port's raster mode.
    void put(Point p, Colour colour) {
        if (!clip.contains(p)) return;
        Colour& pixel = *write_at(p);
        pixel = (port.mode == RasterMode::Xor ? pixel ^ colour : colour) & kColourMask;
    }

    void put_pen_or_back(Point p, bool inked) {
        if (inked) {
            put(p, port.pen);
        } else if (port.mode != RasterMode::Overlay) {
            put(p, port.back);
        }
    }

    Port& port;
    const Rect bounds;
    const Rect clip;

private:
    int offset(Point p) const { return p.y * bounds.width() + p.x; }

    Colour* pixels_;
    bool drawn_ = false;
};

}  // namespace kestrel
