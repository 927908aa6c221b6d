// The speed bar that shows in or under the picture while the user jogs.
#pragma once

namespace kestrel {

// Before and after play.
void rtv_save_under_shuttle();
void rtv_restore_under_shuttle();

// Shows the speed, with the marker at the pointer's place on the gauge.
void rtv_draw_shuttle_overlay(int speed, int gauge_x);

// Puts the strip back into a buffer that has a new picture, where the settings ask for that.
void rtv_redraw_shuttle_for_frame(int buffer);

}  // namespace kestrel
