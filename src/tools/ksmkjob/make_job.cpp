/*
 * Resolves the one optional argument, or else the current directory, to a job directory that must
 * already exist, and writes the job's files there. Each failure prints a line and returns 1.
 */
#include "tools/ksmkjob/make_job.h"

#include "base/text.h"
#include "job/job_directory.h"
#include "job/job_files.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "tools/common/job_path.h"

namespace kestrel {

int ksmkjob_main(const Arguments& arguments) {
    if (arguments.size() > 1) {
        dos_print("Usage: KSMKJOB [\\NAME]\n");
        return 1;
    }
    const std::optional<std::string> directory =
        tool_job_directory(arguments.empty() ? sys_current_dir() : arguments.front());
    if (!directory || !dos_dir_exists(*directory)) {
        dos_print("KSMKJOB: not a job directory: " + (arguments.empty() ? sys_current_dir() : arguments[0]) +
                  "\n");
        return 1;
    }
    if (job_create_files(*directory)) return kExitSuccess;
    // The reason is read before the emptying, whose own DOS calls may replace the last error.
    const std::string why(dos_error_text(dos_last_error()));
    job_empty_directory(*directory);
    dos_print(format_text("KSMKJOB: cannot write the files of %s: %s\n", directory->c_str(), why.c_str()));
    return 1;
}

}  // namespace kestrel
