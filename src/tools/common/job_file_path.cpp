/*
 * Tries the name as given, then the same full path on each configured drive in letter order, and
 * falls back to the name itself.
 */
#include "tools/common/job_file_path.h"

#include <array>

#include "platform/dos/directory.h"
#include "platform/dos/path.h"
#include "platform/machine/settings.h"

namespace kestrel {

std::string tool_job_file_path(std::string_view name) {
    if (dos_file_exists(name)) return std::string(name);
    const std::optional<std::string> full = dos_full_path(name);
    if (!full) return std::string(name);
    const std::array<DriveSettings, kDriveCount>& drives = machine_settings().drives;
    for (int drive = 0; drive < kDriveCount; ++drive) {
        if (drives[static_cast<std::size_t>(drive)].medium == DriveMedium::None) continue;
        std::string path = *full;
        // Only the letter changes: D:\JOB\X.AVS is tried as A:\JOB\X.AVS, then on B: and so on.
        path[0] = static_cast<char>('A' + drive);
        if (dos_file_exists(path)) return path;
    }
    return std::string(name);
}

}  // namespace kestrel
