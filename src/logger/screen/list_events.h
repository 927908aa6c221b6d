// The list's own events: a press or key on a row edits its cells, copies a cell from the row beside it,
// sets a point to the image time code, selects the row or flips its deleted mark.
#pragma once

#include "ui/input/event.h"

namespace kestrel {

// An event of the main loop that fell on the list, or the Del key.
void log_list_event(const InputEvent& event);

}  // namespace kestrel
