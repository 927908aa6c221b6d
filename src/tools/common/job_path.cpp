#include "tools/common/job_path.h"

#include "base/text.h"
#include "job/job_directory.h"
#include "platform/dos/path.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

constexpr std::size_t kRootLength = std::string_view("C:\\").size();

}  // namespace

std::optional<std::string> tool_job_directory(std::string_view path) {
    // A name with a blank or a wildcard would be a second word or a pattern to the commands.
    if (path.empty() || path.find_first_of(" \t*?") != path.npos) return std::nullopt;
    const std::optional<std::string> full = dos_full_path(path);
    if (!full || full->size() <= kRootLength || *full == kProgramDirectory) return std::nullopt;
    const std::string_view name = columns(*full, kRootLength);
    if (name.find('\\') != name.npos || !job_is_valid_name(name)) return std::nullopt;
    return *full;
}

}  // namespace kestrel
