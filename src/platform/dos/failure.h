// How the parts of the DOS layer record a failure.
#pragma once

#include "platform/dos/error.h"

namespace kestrel {

// Sets the last error and, for a fault of the drive, calls the critical-error handler. Always false.
bool dos_fail(DosError error, char drive = 'A');

}  // namespace kestrel
