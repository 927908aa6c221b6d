// The one kind of directory that the job commands work on: a job's directory in the root of a drive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// "D:\NAME" for "D:\NAME", "\NAME" or "NAME" (on the current drive), when NAME can be a job and is not the
// program directory; nothing for any other path.
std::optional<std::string> tool_job_directory(std::string_view path);

}  // namespace kestrel
