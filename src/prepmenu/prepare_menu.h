// ks2, "Prepare to Edit": the menu of the programs that bring material into a job.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

int prep_main(const Arguments& arguments);

}  // namespace kestrel
