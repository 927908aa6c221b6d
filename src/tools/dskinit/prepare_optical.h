// dskinit: gives optical drives a new, empty disk, as kssys.ini describes them, then goes on.
//
//     dskinit MASK NEXT [2]
//
// MASK is eight hex digits with a bit for each drive, A: being bit 0; NEXT the program to go on with. Each
// drive is asked for, because its old disk is lost.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

// Formats an optical drive and gives the current job a directory on it; false for any other drive.
bool dskinit_prepare_drive(int drive);

int dskinit_main(const Arguments& arguments);

}  // namespace kestrel
