// "Utilities": copying, importing and deleting files, reports, labels and the outside tools.
#pragma once

namespace kestrel {

// Runs the sub-menu until the user backs out. Its tools come back to it through ks1's argument "2".
void util_utilities_menu();

}  // namespace kestrel
