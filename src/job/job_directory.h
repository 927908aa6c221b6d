// Jobs: directories of one name in the root of every hard drive. The one that holds the scene log makes the
// job.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The job that holds this file is the default job, which cannot be removed.
constexpr std::string_view kDefaultJobMarker = "ks.exe";
constexpr std::size_t kMaxListedJobs = 40;

// The jobs of the current drive, in directory order.
std::vector<std::string> job_scan();
bool job_is_current_valid();
bool job_is_default(std::string_view name);
// One directory name that DOS stores as it is, and that can be part of a command line.
bool job_is_valid_name(std::string_view name);

// "D:\NAME"
std::string job_directory(char drive, std::string_view name);
// Makes the job's directory on each hard drive that lacks it and will take it.
void job_make_directories(std::string_view name);
// Deletes everything below a directory in a drive's root, and refuses any other and the program directory.
bool job_empty_directory(std::string_view path);

// The job in which the studio opens next time.
void job_remember_current();
std::optional<std::string> job_last_used();  // its directory, if it is still a job

}  // namespace kestrel
