/*
 * The user picks points and stretches or moves outlines here, in loops that take events until a
 * press, release or key ends them. Outlines are exclusive-or drawings, so each loop keeps one copy
 * of the current shape on the screen: it draws the old one again to erase it, then the new one,
 * then calls the drag hook. Dragging and resizing also narrow the pointer's limits and set them to
 * the whole screen at the end.
 */
#include "ui/input/tracking.h"

#include "platform/graphics/draw.h"
#include "platform/graphics/screen.h"
#include "platform/machine/state.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

struct Tracking {
    DragHook drag_hook{};
};

Tracking& state() {
    return machine_local<Tracking>();
}

enum class Shape { Line, Rect, Oval };

void tell_hook(UiPoint at) {
    if (state().drag_hook) state().drag_hook(at);
}

// Everything here is drawn by exclusive or, so that drawing it twice leaves the screen as it was.
class InvertingPen {
public:
    InvertingPen() {
        gfx_port().mode = RasterMode::Xor;
        gfx_set_colours(kScreenColours - 1, 0);
    }

private:
    // Built before the constructor's body runs, so it is in place before the mode and colours
    // change.
    SavedPort saved_;
};

// Orders the corners whichever way the user stretched: (30, 5) and (10, 20) give left 10, top 5,
// right 30, bottom 20.
UiRect spanned(UiPoint a, UiPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void invert_shape(Shape shape, UiPoint from, UiPoint to) {
    const InvertingPen pen;
    switch (shape) {
        case Shape::Line: gfx_line(from, to); break;
        case Shape::Rect: gfx_frame_rect(spanned(from, to)); break;
        case Shape::Oval: gfx_frame_oval(spanned(from, to)); break;
    }
}

void invert_outline(const UiRect& rect) {
    const InvertingPen pen;
    gfx_frame_rect(rect);
}

void invert_box(const UiRect& box) {
    const InvertingPen pen;
    gfx_fill_rect(box, FillPattern::Half);
}

bool cancels(const InputEvent& event, const UiRect& area) {
    if (event.is(Key::Esc)) return true;
    return event.is_press() && !area.contains(ui_pointer_pos()) && ui_loop_option(kLoopOutsideCancels);
}

// The second point of a shape whose first is `from`, or nothing when cancelled.
std::optional<UiPoint> track_shape(Shape shape, const UiRect& area, UiPoint from) {
    UiPoint to = area.nearest(ui_pointer_pos(Poll::First));
    invert_shape(shape, from, to);
    std::optional<UiPoint> result;
    while (true) {
        const std::optional<InputEvent> event = ui_event_next();
        const UiPoint now = area.nearest(ui_pointer_pos());
        // The shape on the screen still spans `from` and the old `to`. It has to be drawn again
        // with those points before `to` changes, or it would stay behind.
        if (now != to) {
            invert_shape(shape, from, to);
            to = now;
            invert_shape(shape, from, to);
            tell_hook(to);
        }
        if (!event) continue;
        if (cancels(*event, area)) break;
        if (event->is_press() && area.contains(ui_pointer_pos())) {
            result = ui_pointer_pos();
            break;
        }
    }
    invert_shape(shape, from, to);
    return result;
}

std::optional<TrackedLine> track(Shape shape, const UiRect& area) {
    const std::optional<UiPoint> from = ui_wait_point(area);
    if (!from) return std::nullopt;
    const std::optional<UiPoint> to = track_shape(shape, area, *from);
    if (!to) return std::nullopt;
    return TrackedLine{*from, *to};
}

// The pointer's limits that keep `rect` within `bounds` while the pointer at `grip` carries it.
UiRect carrying_limits(const UiRect& rect, const UiRect& bounds, UiPoint grip) {
    // Take x alone: a rectangle from 20 to 59, bounds 0 to 319 and a grip at 30 give limits 0 + 10
    // = 10 and 319 - 29 = 290. With the pointer at 290 the right edge stands at 319.
    return {bounds.left + (grip.x - rect.left), bounds.top + (grip.y - rect.top),
            bounds.right - (rect.right - grip.x), bounds.bottom - (rect.bottom - grip.y)};
}

bool ends_drag(const InputEvent& event) {
    return event.is_release() || event.is(Key::Enter);
}

UiRect corner_box(const UiRect& rect, SizeCorner corner) {
    const int side = ui_line_height();
    // Edges are inclusive, hence the + 1: a side of 16 at right edge 100 covers 85 to 100.
    return corner == SizeCorner::BottomRight
               ? UiRect{rect.right - side + 1, rect.bottom - side + 1, rect.right, rect.bottom}
               : UiRect::sized(rect.top_left(), side, side);
}

void invert_sizing(const UiRect& rect, SizeCorner corner) {
    invert_outline(rect);
    invert_box(corner_box(rect, corner));
}

// Moves the chosen corner of `rect` with the pointer until a release or Enter.
UiRect resize(UiRect rect, const UiRect& bounds, SizeCorner corner, int min_width, int min_height) {
    // The caller has already drawn the marks for `rect`, and they are left drawn for the rectangle
    // returned.
    const bool bottom_right = corner == SizeCorner::BottomRight;
    // With left at 100 and min_width 20, the right edge cannot go below 119, which makes 20
    // columns.
    const UiRect limits =
        bottom_right
            ? UiRect{rect.left + min_width - 1, rect.top + min_height - 1, bounds.right, bounds.bottom}
            : UiRect{bounds.left, bounds.top, rect.right - min_width + 1, rect.bottom - min_height + 1};
    gfx_limit_pointer(limits);
    while (true) {
        const std::optional<InputEvent> event = ui_event_next();
        // The corner goes to the pointer itself, not by the distance moved, so a grab elsewhere in
        // the box shifts the corner at once.
        const UiPoint at = limits.nearest(ui_pointer_pos());
        UiRect sized = rect;
        (bottom_right ? sized.right : sized.left) = at.x;
        (bottom_right ? sized.bottom : sized.top) = at.y;
        if (sized != rect) {
            invert_sizing(rect, corner);
            rect = sized;
            invert_sizing(rect, corner);
            tell_hook(at);
        }
        if (event && ends_drag(*event)) break;
    }
    gfx_limit_pointer(kScreenRect);
    return rect;
}

}  // namespace

// The hook stays in force for later operations until replaced or cleared. It gets the free end
// while a shape is stretched, the moving corner while resizing, and the top left corner while
// dragging.
void ui_set_drag_hook(DragHook hook) {
    state().drag_hook = std::move(hook);
}

void ui_clear_drag_hook() {
    state().drag_hook = {};
}

std::optional<UiPoint> ui_wait_point(const UiRect& area) {
    while (true) {
        const InputEvent event = ui_event_wait();
        if (cancels(event, area)) return std::nullopt;
        if (event.is_press() && area.contains(ui_pointer_pos())) return ui_pointer_pos();
    }
}

std::optional<TrackedLine> ui_track_line(const UiRect& area) {
    return track(Shape::Line, area);
}

std::optional<UiRect> ui_track_rect(const UiRect& area) {
    const auto corners = track(Shape::Rect, area);
    if (!corners) return std::nullopt;
    return spanned(corners->from, corners->to);
}

std::optional<UiRect> ui_track_oval(const UiRect& area) {
    const auto corners = track(Shape::Oval, area);
    if (!corners) return std::nullopt;
    return spanned(corners->from, corners->to);
}

UiRect ui_drag_outline(UiRect rect, const UiRect& bounds) {
    UiPoint grip = ui_pointer_pos(Poll::First);
    if (!rect.contains(grip)) return rect;
    // Grip and rectangle move together, so limits worked out once hold for the whole drag.
    const UiRect limits = carrying_limits(rect, bounds.grown(-1), grip);
    gfx_limit_pointer(limits);
    invert_outline(rect);
    while (true) {
        const std::optional<InputEvent> event = ui_event_next();
        // If the rectangle starts beyond the limits, the clamped position differs from the grip on
        // the first pass and carries the outline in.
        const UiPoint at = limits.nearest(ui_pointer_pos());
        if (at != grip) {
            invert_outline(rect);
            rect = rect.moved(at.x - grip.x, at.y - grip.y);
            grip = at;
            invert_outline(rect);
            tell_hook(rect.top_left());
        }
        if ((event && ends_drag(*event)) || !rect.contains(at)) break;
    }
    invert_outline(rect);
    gfx_limit_pointer(kScreenRect);
    return rect;
}

UiRect ui_drag_size_box(UiRect rect, const UiRect& bounds, SizeCorner corner, int min_width, int min_height) {
    invert_sizing(rect, corner);
    while (true) {
        const InputEvent event = ui_event_wait();
        // Worked out afresh for each event, because resize may have moved the box. Releases and
        // Esc have no effect in this loop.
        const bool in_box = corner_box(rect, corner).contains(ui_pointer_pos());
        if (event.is_press() || event.is(Key::Enter)) {
            if (!in_box) break;
            rect = resize(rect, bounds, corner, min_width, min_height);
        }
    }
    invert_sizing(rect, corner);
    return rect;
}

}  // namespace kestrel
