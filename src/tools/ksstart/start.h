// ksstart: the first program of the workstation. It opens the job last used (or, in a new studio, makes the
// first job), prepares the board and the catalogue, and starts the main menu.
#pragma once

#include <optional>
#include <string>

#include "platform/machine/program.h"

namespace kestrel {

// The job to open: the last one used, else the first on C:, else a new first job. Nothing when there is
// none and none could be made.
std::optional<std::string> ksstart_choose_job();

int ksstart_main(const Arguments& arguments);

}  // namespace kestrel
