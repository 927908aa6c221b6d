// "Auto-log EDL": carries the scene log across a saved EDL. Forward, the takes of the tapes that the EDL's
// events use become takes of the reel of the EDL's own number, at the events' record times; reverse, the
// takes of that reel go back to the tapes, at the events' source times.
//
//     event: tape 7, 100-300, at record 1000     takes of tape 7: 0-150, 200-400
//     forward, takes of the reel:                 1000-1050, 1100-1200
#pragma once

#include <optional>

#include "base/timecode.h"
#include "job/scene_table.h"
#include "platform/tables/table.h"

namespace kestrel {

// Asks for the direction and the EDL, and warns before it replaces what was logged.
void prep_autolog_command();

// How a pass ended. An EDL that cannot be loaded has been reported by the load, and the log is untouched.
enum class AutoLogOutcome { Done, EdlNotLoaded, LogNotWritten };

// On the open scene table with its index. Forward first removes every take of the EDL's reel. When a take
// cannot be written, the takes written so far stay.
AutoLogOutcome prep_autolog_forward(Table& scenes, int edl, bool drop_frame);
AutoLogOutcome prep_autolog_reverse(Table& scenes, int edl);

// The take of the reel that covers the frame.
std::optional<SceneRecord> prep_scene_covering(Table& scenes, int roll, TimeCode frame);
// Where the next take of the reel begins, at the frame or later, when it starts before the limit.
std::optional<TimeCode> prep_next_scene_start(Table& scenes, int roll, TimeCode frame, TimeCode limit);

}  // namespace kestrel
