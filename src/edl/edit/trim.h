// Trimming the cut at the start of the event under the record cursor.
//
//     |---outgoing---|---incoming---|
//                <-- | -->     the tail amount lengthens the outgoing event, the head amount the incoming
//
// Equal and opposite amounts roll the cut. A slide then does the opposite at the incoming event's end.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

// The whole command: runs the panel, asks what must be asked, trims every enabled track with its mix and
// overlays, and backs up. With only the overlay button on it trims that track. False when nothing changed.
bool edl_trim_apply(EditState& state);

}  // namespace kestrel
