// Copying the job's scene log to another job on the same drive, in place of its log or after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// "Destination Job": one of the jobs of the current drive.
std::optional<std::string> util_pick_job();

enum class SceneLogCopy { Overwrite, Append };

// The target's index is rebuilt. False when the target is this job or a table could not be written.
bool util_copy_scene_log_to(std::string_view job, SceneLogCopy how);

void util_copy_scenes_log();

}  // namespace kestrel
