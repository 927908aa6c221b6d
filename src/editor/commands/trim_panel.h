// The trim panel: both sides of the cut on the video monitor, jogged or typed until Trim or Slide.
#pragma once

#include "edl/edit/edit_state.h"
#include "ui/forms/control.h"

namespace kestrel {

// Runs the panel, showing it unless a pass of the same trim left it up. The button that ends a pass stays
// highlighted.
TrimChoice ed_trim_panel_run(TrimPoints& points);
// Switches the Trim button's highlight: off again when a trim is taken back to the panel.
void ed_trim_apply_button_toggle();
// Hides the panel at the end of the trim.
void ed_trim_panel_close();
// With two monitors, a press on a picture of the panel's sides on the video monitor jogs that side; false
// when no panel is up.
bool ed_trim_panel_is_up();
bool ed_trim_video_jog(bool outgoing);
// The panel's event hook: F1 opens its help.
HookResult ed_trim_event_hook(ControlRecord* under_pointer);

}  // namespace kestrel
