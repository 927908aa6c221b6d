// The system block that the workstation (kssys.ini) and the job (ks.ini) call for.
#pragma once

#include "media/system_block.h"

namespace kestrel {

// The job is the current directory. The board's fields and the stream buffers' are left for later steps.
SystemBlock kinload_system_block();

}  // namespace kestrel
