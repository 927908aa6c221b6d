// "Auto-log EDL": carries the scene log across a saved EDL, from its tapes to its reel or back.
#pragma once

namespace kestrel {

// Asks for the direction and the EDL, and warns before it replaces what was logged.
void prep_autolog_command();

}  // namespace kestrel
