/*
 * Finds, names, creates and empties job directories, and keeps the path of the last one used in a
 * text file. One test, is_job, decides by the scene log whether a directory is a job; the scan,
 * the check of the current directory and the recall of the last job all rely on it.
 */
#include "job/job_directory.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

constexpr std::string_view kSceneLogFile = "scenes.dbf";
constexpr std::string_view kLastJobFile = "LASTJOB.TXT";
constexpr std::size_t kRootLength = std::string_view("C:\\").size();

bool is_job(std::string_view directory) {
    return dos_file_exists(dos_join_path(directory, kSceneLogFile));
}

bool remove_contents(const std::string& directory) {
    bool emptied = true;
    for (const FoundFile& entry : dos_find(dos_join_path(directory, "*.*"), FindKind::FilesAndDirectories)) {
        const std::string path = dos_join_path(directory, entry.name);
        // The &= lets the loop go on after a failure, so one locked file makes the result false
        // but the other entries are still tried. A subdirectory has to be emptied before it can be
        // removed, hence the recursion first.
        emptied &= entry.is_directory ? remove_contents(path) && dos_remove_dir(path) : dos_remove(path);
    }
    return emptied;
}

}  // namespace

std::vector<std::string> job_scan() {
    std::vector<std::string> jobs;
    for (const FoundFile& entry : dos_find("\\*.*", FindKind::FilesAndDirectories)) {
        // The limit counts jobs found, not directory entries looked at.
        if (jobs.size() == kMaxListedJobs) break;
        if (entry.is_directory && job_is_valid_name(entry.name) && is_job("\\" + entry.name)) {
            jobs.push_back(entry.name);
        }
    }
    return jobs;
}

bool job_is_current_valid() {
    return is_job(sys_current_dir());
}

bool job_is_default(std::string_view name) {
    return dos_file_exists(dos_join_path(job_directory(dos_current_drive(), name), kDefaultJobMarker));
}

bool job_is_valid_name(std::string_view name) {
    return dos_is_valid_name(name) && !name.starts_with('.') && std::ranges::none_of(name, is_space);
}

std::string job_directory(char drive, std::string_view name) {
    return format_text("%c:\\", drive) + std::string(name);
}

void job_make_directories(std::string_view name) {
    for (char drive = kFirstHardDrive; drive <= dos_last_drive(); ++drive)
        dos_make_dir(job_directory(drive, name));
}

bool job_empty_directory(std::string_view path) {
    const std::optional<std::string> directory = dos_full_path(path);
    // For "C:\JOB" the name tested is "JOB". A deeper path such as "C:\JOB\UNDO" leaves
    // "JOB\UNDO", which is not one directory name.
    if (!directory || !job_is_valid_name(columns(*directory, kRootLength)) ||
        *directory == kProgramDirectory) {
        return false;
    }
    return remove_contents(*directory);
}

void job_remember_current() {
    if (job_is_current_valid()) dos_write_text(dos_support_path(kLastJobFile), sys_current_dir() + "\n");
}

std::optional<std::string> job_last_used() {
    // A file that cannot be read counts as empty text, so it gives no job instead of an error.
    const std::string directory(trim(dos_read_text(dos_support_path(kLastJobFile)).value_or("")));
    if (directory.empty() || !is_job(directory)) return std::nullopt;
    return directory;
}

}  // namespace kestrel
