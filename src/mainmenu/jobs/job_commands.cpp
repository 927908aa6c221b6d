#include "mainmenu/jobs/job_commands.h"

#include "base/text.h"
#include "job/job_directory.h"
#include "job/scene_table.h"
#include "media/system_block.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/machine/settings.h"
#include "platform/tables/database.h"

namespace kestrel {
namespace {

bool fill_current_job(const std::string& name) {
    if (dos_run_command("KSMKJOB \\" + name) != 0) return false;
    const DbQuiet quiet;
    std::optional<Table> scenes = log_open_scene_table();
    return scenes && scenes->has_index() && scenes->pack() && scenes->close();
}

bool remove_job_directory(const std::string& directory) {
    if (!dos_dir_exists(directory)) return !sys_crit_error_state().occurred;
    return dos_run_command("KSRMJOB " + directory) == 0 && dos_remove_dir(directory);
}

// The drives that the system block marks unusable are left alone. Before the catalogue is attached the block
// marks every drive so, and then each drive that DOS knows carries the job.
bool carries_jobs(char drive) {
    if (!dos_drive_exists(drive)) return false;
    const SystemBlock& block = system_block();
    bool any_usable = false;
    for (char letter = kFirstHardDrive; letter <= 'Z'; ++letter)
        any_usable |= block.drive_kind(letter) != kDriveUnusable;
    return !any_usable || block.drive_kind(drive) != kDriveUnusable;
}

}  // namespace

NewJobResult job_create(std::string_view typed_name) {
    const std::string name = to_upper(trim(typed_name));
    const std::string directory = job_directory(dos_current_drive(), name);
    // The program directory is no job, even on a disk where it is missing.
    if (!job_is_valid_name(name) || dos_file_info(directory) || directory == kProgramDirectory)
        return NewJobResult::InvalidName;
    if (!dos_make_dir(directory)) {
        return dos_last_error() == DosError::DiskFull ? NewJobResult::NotFilled : NewJobResult::InvalidName;
    }

    const std::string previous = sys_current_dir();
    if (dos_change_dir(directory) && fill_current_job(name)) {
        job_make_directories(name);
        return NewJobResult::Created;
    }
    dos_change_dir(previous);
    remove_job_directory(directory);
    return NewJobResult::NotFilled;
}

void job_delete(std::string_view name, const std::function<void(const std::string& directory)>& failed) {
    const std::string previous = sys_current_dir();
    dos_change_dir("\\");
    for (char drive = kFirstHardDrive; drive <= dos_last_drive(); ++drive) {
        if (!carries_jobs(drive) && drive != dos_current_drive()) continue;
        const std::string directory = job_directory(drive, name);
        if (!remove_job_directory(directory)) failed(directory);
    }
    dos_change_dir(previous);
}

}  // namespace kestrel
