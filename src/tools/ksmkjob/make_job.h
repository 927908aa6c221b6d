// KSMKJOB: fills a new job's directory with the files that make it a job.
//
//     KSMKJOB [\NAME]
//
// Without a name it fills the current directory. The result is 0 when the job is complete; otherwise the
// directory is left empty again, so that it can be removed.
#pragma once

#include "platform/machine/program.h"

namespace kestrel {

int ksmkjob_main(const Arguments& arguments);

}  // namespace kestrel
