// The time line of the edit screen: the strip of tracks, the record cursor, its read-outs and its slider.
#pragma once

#include "editor/timeline/geometry.h"
#include "editor/timeline/window.h"
#include "ui/input/event.h"

namespace kestrel {

// False when the label font cannot be read.
[[nodiscard]] bool ed_timeline_init();

const TimelineGeometry& ed_timeline_layout();
TimelineWindow& ed_timeline_window();

// After every change of the EDL. Brings the cursor into view first.
void ed_timeline_redraw();
// After the cursor has moved: the strip is drawn again only when the cursor has left the window.
void ed_timeline_show_cursor();
void ed_timeline_set_cursor(TimeCode time);
// While the engine moves its own marker.
void ed_timeline_hide_cursor();
void ed_timeline_home();

void ed_timeline_zoom(double factor);
void ed_timeline_zoom_fit();
void ed_timeline_zoom_restore();

// A press on the strip or its arrow areas; false when it lay elsewhere. Follows the pointer while the
// button is held.
bool ed_timeline_mouse(const InputEvent& press);
// The window slider: follows the pointer while it is held; a press on its track beside the thumb moves
// the window there.
void ed_timeline_scrollbar_drag();

// "Duration = 0:12" of the event under the cursor, and its track's name.
void ed_timeline_draw_duration();

}  // namespace kestrel
