// ks4, the scene logger: the take list beside a wall of pictures, and the commands that log takes.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

// Never returns: it hands over to the prepare menu.
int log_main(const Arguments& arguments);

// One command letter: C Configure, E Edit, F Find, L Lazy Log, Q Quit, either case; others do nothing.
void log_command(int key, bool from_wall);

}  // namespace kestrel
