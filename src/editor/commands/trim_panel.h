// The trim panel: both sides of the cut on the video monitor, jogged or typed until Trim or Slide.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

TrimChoice ed_trim_panel_run(TrimPoints& points);

}  // namespace kestrel
