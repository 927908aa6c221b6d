// "Select Copy Type": copying an EDL as it is, traced, reverse-traced or as bumpers, and importing a list.
#pragma once

namespace kestrel {

void onl_copy_command();

// Importing a controller's list from the floppy in A:.
void onl_import_edl();
// The floppy, the list chosen on it copied into the work file, and whether its times are drop frame (a
// flag of the destination-tape list). False when the user stopped or the copy failed.
bool onl_import_prepare(char& drop);

}  // namespace kestrel
