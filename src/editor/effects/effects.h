// Special effects as the rest of the editor sees them: the command, and the upkeep of the effect files.
#pragma once

namespace kestrel {

// The X command, from the work still to the built effect, and the time line drawn again.
void ed_fx_command();

// Notes which effect files the job has.
void ed_fx_scan_files();
// Makes events forget effect files that are missing or of another length.
void ed_fx_validate_files();
// With SPFX Enabled, builds the transitions that have no file yet and brings the newest undo snapshot up to
// date. It leaves the video monitor showing the editor's pictures.
void ed_fx_build_missing();

}  // namespace kestrel
