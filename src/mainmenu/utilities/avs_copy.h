// Copying AVS files to another job, and bringing in AVS files made elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/geometry.h"

namespace kestrel {

// The stream files of a file number that the catalogue holds: video, first audio, right audio.
std::vector<std::string> util_avs_source_files(int file_number);

// "D:\JOB": the current directory with the drive letter replaced.
std::string util_job_dir_on_drive(char drive);

// Copies each file into the directory under its own name. A file that would be copied onto itself, or
// whose copy fails, is listed in `failed`; false when any was.
bool util_copy_files_into(const std::vector<std::string>& files, std::string_view directory,
                          std::vector<std::string>& failed);

// The EDL's table with its overlay list and mix files into "\JOB" on the current drive, and its tape
// flag into that job's tape list; the index and the files of the EDL that it replaces go. False when a
// copy failed or the job is this one.
bool util_copy_edl_to_job(int edl_number, std::string_view job);

enum class AvsImport { Ready, NumberTaken, InUse, NameTaken, RenameFailed };

// Gives the chosen file of `directory` the name of AVS file `number`, unless the catalogue has that number
// or holds the file itself.
AvsImport util_name_import(std::string_view directory, std::string_view file, int number);

void util_copy_avs();
void util_import_avs();
// "Select Copy Type", placed at the icon.
void util_copy_avs_files(const UiRect& icon);

}  // namespace kestrel
