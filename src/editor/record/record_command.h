// The Record command: two presses on every track whose button is on. The first marks the source and the
// record point, the second puts the marked stretch in. Refusals are reported and change nothing; drawing is
// left to the caller.
#pragma once

#include "editor/state.h"

namespace kestrel {

enum class RecordPress {
    Refused,   // a message said why; nothing changed
    NoTrack,   // no track button is on
    Marked,    // record events are open now
    Recorded,  // the events closed, and the edit was made and backed up
};

// The press on the video and audio tracks; false when it was refused.
bool ed_record_edit(EditorState& state);

// The whole press, the overlay track included.
RecordPress ed_record_press(EditorState& state);

}  // namespace kestrel
