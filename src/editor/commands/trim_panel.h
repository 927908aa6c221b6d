// The trim panel: both sides of the cut on the video monitor, jogged or typed until Trim or Slide.
#pragma once

#include "edl/edit/edit_state.h"
#include "ui/forms/control.h"

namespace kestrel {

TrimChoice ed_trim_panel_run(TrimPoints& points);
// The panel's event hook: F1 opens its help.
HookResult ed_trim_event_hook(ControlRecord* under_pointer);

}  // namespace kestrel
