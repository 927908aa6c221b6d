// XFRCPY: copies a list from the job directory to a floppy drive, under its own name.
//
//     XFRCPY LST004.EDL B:
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

int xfrcpy_main(const Arguments& arguments);

}  // namespace kestrel
