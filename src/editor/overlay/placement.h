// The placement editor: where an overlay starts, holds and ends, and how long it travels between them.
#pragma once

#include "edl/overlay/overlay_list.h"

namespace kestrel {

// The event's length stays. False, with the event as it was, when the dialog is cancelled.
// It leaves the still on the video monitor: the caller shows its pictures again.
bool ed_overlay_edit_travel(OverlayEvent& event);

}  // namespace kestrel
