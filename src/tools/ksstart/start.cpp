/*
 * Picks a job, enters its directory and records it as the current one, then prepares the catalogue
 * and starts ks1. Without a job it prints a message and still goes on to the menu.
 */
#include "tools/ksstart/start.h"

#include "job/job_directory.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "tools/kinload/kinload.h"
#include "tools/ksstart/first_job.h"

namespace kestrel {

std::optional<std::string> ksstart_choose_job() {
    if (std::optional<std::string> last = job_last_used()) return last;
    dos_set_drive(kFirstHardDrive);
    dos_change_dir("\\");
    const std::vector<std::string> jobs = job_scan();
    if (!jobs.empty()) return job_directory(kFirstHardDrive, jobs.front());
    if (!first_job_create()) return std::nullopt;
    return job_directory(kFirstHardDrive, kFirstJobName);
}

int ksstart_main(const Arguments&) {
    const std::optional<std::string> job = ksstart_choose_job();
    if (job) {
        // The job's path begins with its drive letter, and the drive is selected before the
        // directory.
        dos_set_drive((*job)[0]);
        dos_change_dir(*job);
        job_remember_current();
    } else {
        dos_print("No job could be made on drive C:. Is the disk full?\n");
    }
    // The main menu tells the user when the catalogue is missing, and kinload.log says why.
    kinload_prepare();
    // Control comes back here only when ks1 could not be started, so the result is used as an
    // error number without a test.
    const int error = machine_exec("ks1", {});
    machine_exit(kExitFatal, "spawn error " + std::to_string(error) + " ks1");
}

}  // namespace kestrel
