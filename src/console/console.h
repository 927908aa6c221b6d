// `kestrel`: opens the studio, starts the first program, and is its window and speakers until the last one
// ends.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

int console_main(const Arguments& arguments);

}  // namespace kestrel
