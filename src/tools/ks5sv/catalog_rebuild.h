// ks5sv: after a capture, a change of job or a change of optical disks, brings the job's capture logs in and
// builds the catalogue afresh, then goes back to the menu.
//
//     ks5sv [2]
//
// With "2" it returns to the prepare menu, as capture asks; otherwise to the main menu.
#pragma once

#include "platform/machine/program.h"
#include "tools/common/tool_screen.h"

namespace kestrel {

NextProgram ks5sv_next_program(const Arguments& arguments);

int ks5sv_main(const Arguments& arguments);

}  // namespace kestrel
