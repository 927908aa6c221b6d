// The trim panel: both sides of the cut on the video monitor, jogged or typed until Trim or Slide.
#pragma once

#include "edl/edit/edit_state.h"
#include "ui/forms/control.h"

namespace kestrel {

TrimChoice ed_trim_panel_run(TrimPoints& points);
// With two monitors, a press on a picture of the panel's sides on the video monitor jogs that side; false
// when no panel is up.
bool ed_trim_panel_is_up();
bool ed_trim_video_jog(bool outgoing);
// The panel's event hook: F1 opens its help.
HookResult ed_trim_event_hook(ControlRecord* under_pointer);

}  // namespace kestrel
