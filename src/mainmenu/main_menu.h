// ks1, the main menu: the program that the user meets first and returns to between the others.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

// The argument "1" opens Complete a Project and "2" Utilities, which is how their tools come back.
int menu_main(const Arguments& arguments);

}  // namespace kestrel
