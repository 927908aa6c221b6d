#include "mainmenu/complete/complete_menu.h"

namespace kestrel {

void menu_complete_project() {}

}  // namespace kestrel
