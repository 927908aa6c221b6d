// Picking points and stretching or dragging outlines with the pointer. All leave the screen as they found it.
#pragma once

#include <functional>
#include <optional>

#include "ui/geometry.h"

namespace kestrel {

// Told every new position while something is tracked or dragged.
using DragHook = std::function<void(UiPoint)>;
void ui_set_drag_hook(DragHook hook);
void ui_clear_drag_hook();

// The point of a press inside `area`. Nothing after Esc, or after a press outside with kLoopOutsideCancels.
std::optional<UiPoint> ui_wait_point(const UiRect& area);

struct TrackedLine {
    UiPoint from{};
    UiPoint to{};
};

// A first press fixes one end and a second the other; either can be cancelled as in ui_wait_point.
std::optional<TrackedLine> ui_track_line(const UiRect& area);
std::optional<UiRect> ui_track_rect(const UiRect& area);
std::optional<UiRect> ui_track_oval(const UiRect& area);

// Moves the outline of `rect` within `bounds` until a release or Enter, and gives its new place.
UiRect ui_drag_outline(UiRect rect, const UiRect& bounds);

enum class SizeCorner { TopLeft, BottomRight };

// Lets the user resize `rect` by a box in one corner, until a press outside that box.
UiRect ui_drag_size_box(UiRect rect, const UiRect& bounds, SizeCorner corner, int min_width, int min_height);

}  // namespace kestrel
