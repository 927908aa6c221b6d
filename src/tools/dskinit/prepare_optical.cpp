/*
 * Asks about the requested drives one by one and formats the disk in each optical drive for which
 * the user says yes. A refusal, a wrong drive or a failed format moves on to the next drive, and
 * after a key press the program named in the request follows.
 */
#include "tools/dskinit/prepare_optical.h"

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/drives.h"
#include "platform/studio/studio.h"
#include "tools/common/optical.h"

namespace kestrel {

bool dskinit_prepare_drive(int drive) {
    if (!tool_is_optical_drive(drive)) return false;
    drives_forget();
    if (!studio_format_drive(drive)) return false;
    // Forgotten again, because formatting replaced the disk and the job directory belongs on the
    // new one.
    drives_forget();
    tool_make_job_directory(drive);
    return true;
}

int dskinit_main(const Arguments& arguments) {
    tool_open_text_screen("Prepare Optical Disks");
    const std::optional<OpticalRequest> request = tool_optical_request(arguments);
    if (!request) machine_exit(kExitFatal, "Usage: dskinit MASK NEXT [2]");
    for (const int drive : request->drives) {
        const char letter = tool_drive_letter(drive);
        if (!tool_is_optical_drive(drive)) {
            dos_print(
                format_text("Drive %c: is no optical drive in kssys.ini, and is left alone.\n", letter));
            continue;
        }
        // A no skips the drive without a message.
        if (!tool_ask_yes(
                format_text("Prepare a new disk in drive %c:? Everything on the old one is lost.", letter)))
            continue;
        dos_print(dskinit_prepare_drive(drive) ? format_text("Drive %c: is ready.\n", letter)
                                               : format_text("Drive %c: could not be prepared.\n", letter));
    }
    tool_wait_for_key();
    tool_hand_over_or_exit(request->next);
}

}  // namespace kestrel
