// The editor's Load, New and Save: an EDL together with its mix and overlays.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

// A failure is reported and changes nothing. Otherwise the EDL is normalised and backed up, the cursor is at
// its start and the changes flag is clear. A held block stays held.
bool edl_load_into_editor(EditState& state, int edl_number);

// The same for an empty EDL without a number. The editor also starts with this.
void edl_start_new(EditState& state);

// Saves table, mix files, overlay list and tape-list line, or reports why not and leaves the files and the
// changes flag as they were. An EDL of overlays only is given black to carry them; an empty one is deleted.
bool edl_save_from_editor(EditState& state, int edl_number);

}  // namespace kestrel
