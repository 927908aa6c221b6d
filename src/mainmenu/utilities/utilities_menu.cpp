#include "mainmenu/utilities/utilities_menu.h"

namespace kestrel {

void menu_utilities() {}

}  // namespace kestrel
