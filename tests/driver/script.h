// Driver scripts: one step a line, as docs/testing.md lists them. `#` starts a comment.
#pragma once

#include <string>
#include <string_view>

#include "driver/driver.h"

namespace kestrel {

bool run_step(Driver& driver, std::string_view line);

// Runs the steps until one fails, or `kill`. For a failure it gives the line, the reason and the screen's
// text.
std::string run_script(Driver& driver, std::string_view script);

}  // namespace kestrel
