// kinload prepares the board and the catalogue for the job in the current directory, and starts a program:
//
//     kinload MODE PROGRAM [ARGUMENT]...
//
// MODE is one digit, and every mode prepares everything. What went wrong is written to kinload.log.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

// Replaces any earlier catalogue, and leaves the new one attached. False when there is none afterwards.
bool kinload_prepare();

int kinload_main(const Arguments& arguments);

}  // namespace kestrel
