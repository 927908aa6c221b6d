// The editor's commands on the overlay track. A full list is reported and changes nothing.
#pragma once

#include "edl/edit/edit_state.h"
#include "edl/edit/effect.h"

namespace kestrel {

// One press of Record. The second records the marked still, or black when the source is no still or the
// overlay button is off. The caller backs up.
bool ed_overlay_record(EditState& state, bool move_cursor);

// The transition of the event under the cursor; false when there is none. The caller backs up.
bool ed_overlay_set_transition(EditState& state, EffectKind kind, int length, int wipe_code);

// Runs the trim panel on the event under the cursor, trims and backs up. False when nothing changed.
bool ed_overlay_trim(EditState& state);

}  // namespace kestrel
