/*
 * Goes through the requested drives, mounts the disk in each and gathers a line for every one that
 * fails. Those lines appear together on one screen that waits for a key; with no problems the
 * screen stays away. The next program is started in both cases.
 */
#include "tools/dskattch/mount_optical.h"

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/drives.h"
#include "tools/common/optical.h"

namespace kestrel {

std::string dskattch_mount_drive(int drive) {
    const char letter = tool_drive_letter(drive);
    if (!tool_is_optical_drive(drive))
        return format_text("Drive %c: is no optical drive in kssys.ini.", letter);
    // Dropped first, so that drive_volume looks at the disk now inserted.
    drives_forget();
    if (!drive_volume(letter))
        return format_text("Drive %c: holds no usable disk: prepare one with Prepare Optical.", letter);
    tool_make_job_directory(drive);
    return {};
}

int dskattch_main(const Arguments& arguments) {
    const std::optional<OpticalRequest> request = tool_optical_request(arguments);
    if (!request) machine_exit(kExitFatal, "Usage: dskattch MASK NEXT [2]");
    std::string problems;
    for (const int drive : request->drives) {
        const std::string problem = dskattch_mount_drive(drive);
        if (!problem.empty()) problems += problem + "\n";
    }
    if (!problems.empty()) {
        tool_open_text_screen("Change Optical Disks");
        dos_print(problems);
        tool_wait_for_key();
    }
    tool_hand_over_or_exit(request->next);
}

}  // namespace kestrel
