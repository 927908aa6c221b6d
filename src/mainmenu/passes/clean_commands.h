// The commands that tidy a saved EDL. Each asks for the EDL and reports its own failure.
#pragma once

namespace kestrel {

void onl_clean_command();
// Cleans, and gives source and record times the same parity.
void onl_color_frame_command();
// The same against the time code of the original tapes.
void onl_clean_and_color_frame_command();

}  // namespace kestrel
