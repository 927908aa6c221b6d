// What the logger lends the toolkit and the engine: the form event hook (help, and the list's arrow, paging
// and Del keys), the idle hook that sends the pointer onto the picture wall, and R during play.
#pragma once

#include "base/timecode.h"
#include "ui/forms/control.h"
#include "ui/geometry.h"

namespace kestrel {

// The main loop's result for a Del key that the event hook passes to the list.
constexpr int kDelKey = 900;

HookResult log_form_event_hook(ControlRecord* under);
void log_wall_idle_hook(UiPoint at);
// R during play: the selected take starts at that frame.
void log_set_reposition_in(TimeCode frame);

}  // namespace kestrel
