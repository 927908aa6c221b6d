// The files that make a directory a job.
#pragma once

#include <string_view>

namespace kestrel {

// The empty table whose fields every new EDL table takes.
constexpr std::string_view kEdlTemplateTable = "REELMAST";
constexpr std::string_view kUndoDirectory = "UNDO";

// Gives an existing directory ("C:\JOB", "\JOB"; "" is the current one) whichever it lacks of: the EDL
// template, the labels, the destination-tape list, ks.ini, the undo directory, the scene log and its index.
bool job_create_files(std::string_view directory = "");

}  // namespace kestrel
