// Making and removing a job on the disks, through the commands KSMKJOB and KSRMJOB.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrel {

enum class NewJobResult { Created, InvalidName, NotFilled };

// The new job becomes the current one. A failure leaves nothing of it, and the current job as it was.
NewJobResult job_create(std::string_view typed_name);

// Removes the job from every usable drive, telling `failed` of each directory that stays. When it was the
// current job, the root is current afterwards.
void job_delete(std::string_view name, const std::function<void(const std::string& directory)>& failed);

}  // namespace kestrel
