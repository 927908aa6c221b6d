/*
 * Reads the studio's settings from the shared installation record and builds the host paths of its
 * folders, drive images and support files.
 */
#include "platform/machine/settings.h"

#include "base/text.h"
#include "platform/machine/internal/core.h"
#include "platform/machine/state.h"

namespace kestrel {

using machine_detail::Installation;

const StudioSettings& machine_settings() {
    return machine_shared<Installation>().settings;
}

std::string machine_studio_path(StudioFolder folder) {
    const std::string root(machine_shared<Installation>().studio_folder.view());
    switch (folder) {
        case StudioFolder::Exports: return root + "/exports";
        case StudioFolder::Printer: return root + "/printer";
        case StudioFolder::Root: break;
    }
    return root;
}

std::string machine_drive_path(int drive) {
    // Must precede the lookup, as the number indexes the drives array; a bad one gives an empty
    // path.
    if (drive < 0 || drive >= kDriveCount) return {};
    const bool is_floppy = machine_settings().drives[drive].medium == DriveMedium::Floppy;
    const char letter = static_cast<char>('a' + drive);
    // Drive 0 as a floppy gives "/floppy-a" under the studio folder, and drive 3 as a hard disk
    // "/d.img".
    return machine_studio_path(StudioFolder::Root) +
           (is_floppy ? format_text("/floppy-%c", letter) : format_text("/%c.img", letter));
}

std::string machine_share_path() {
    return std::string(machine_shared<Installation>().executable_folder.view()) + "/../share";
}

}  // namespace kestrel
