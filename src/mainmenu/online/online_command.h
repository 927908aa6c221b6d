// "On-Line Disk": an EDL written as the list of an edit controller, and copied to a floppy.
#pragma once

namespace kestrel {

// Returns only when the user backs out. After a run it hands over to the list viewer or to a fresh main menu.
void onl_online_disk_dialog();

}  // namespace kestrel
