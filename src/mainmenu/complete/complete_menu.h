// "Complete a Project": assembling, exporting, on-line lists, cleaning and colour framing of an EDL.
#pragma once

namespace kestrel {

// Runs the sub-menu until the user backs out. Its tools come back to it through ks1's argument "1".
void menu_complete_project();

}  // namespace kestrel
