// The editor program: start-up, the main loop over the edit screen's controls, and the hand-over back to the
// main menu.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

int ed_main(const Arguments& arguments);

}  // namespace kestrel
