#include "tools/ksrmjob/remove_job.h"

#include "job/job_directory.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "tools/common/job_path.h"

namespace kestrel {

int ksrmjob_main(const Arguments& arguments) {
    if (arguments.size() != 1) {
        dos_print("Usage: KSRMJOB D:\\NAME\n");
        return 1;
    }
    const std::optional<std::string> directory = tool_job_directory(arguments.front());
    if (!directory) {
        dos_print("KSRMJOB: not a job directory: " + arguments.front() + "\n");
        return 1;
    }
    // Nothing to empty is no failure: the job may never have reached this drive.
    if (!dos_dir_exists(*directory)) return kExitSuccess;
    if (job_empty_directory(*directory)) return kExitSuccess;
    dos_print("KSRMJOB: some files of " + *directory + " could not be deleted\n");
    return 1;
}

}  // namespace kestrel
