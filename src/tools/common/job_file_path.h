// Finding a file of the current job, which capture may have put on any hard drive.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The file in the current directory when it is there, else in the directory of the same name on the first
// other drive that holds it; the name as given when no drive does.
std::string tool_job_file_path(std::string_view name);

}  // namespace kestrel
