// KSRMJOB: empties a job's directory on one drive, so that the directory itself can be removed.
//
//     KSRMJOB D:\NAME
//
// Only a directory in the root of a drive is taken, never the program directory, and nothing outside it
// is touched.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

int ksrmjob_main(const Arguments& arguments);

}  // namespace kestrel
