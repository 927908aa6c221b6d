/*
 * Turns the optical tools' command line into a list of drives and the program to go on with, and
 * holds the small helpers for those drives. Mask bit, drive number and letter run in step, from
 * bit 0 for A:.
 */
#include "tools/common/optical.h"

#include "base/text.h"
#include "job/job_directory.h"
#include "platform/dos/directory.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

constexpr std::size_t kMaskDigits = 8;
constexpr std::size_t kRootLength = std::string_view("C:\\").size();

}  // namespace

std::optional<OpticalRequest> tool_optical_request(const Arguments& arguments) {
    if (arguments.size() < 2 || arguments.size() > 3 || arguments[0].size() != kMaskDigits)
        return std::nullopt;
    const std::optional<int32_t> mask = parse_int(arguments[0], 16);
    if (!mask) return std::nullopt;
    OpticalRequest request{.next = {machine_program_name(arguments[1])}};
    if (arguments.size() == 3) request.next.arguments.push_back(arguments[2]);
    for (int drive = 0; drive < kDriveCount; ++drive) {
        // A mask of 0000000C gives drives 2 and 3, C: and D:. Bits from kDriveCount up are
        // ignored.
        if ((static_cast<uint32_t>(*mask) >> drive & 1) != 0) request.drives.push_back(drive);
    }
    return request;
}

bool tool_is_optical_drive(int drive) {
    return machine_settings().drives.at(drive).medium == DriveMedium::Optical;
}

char tool_drive_letter(int drive) {
    return static_cast<char>('A' + drive);
}

void tool_make_job_directory(int drive) {
    // The job is what follows the drive's root in the current directory; if that cannot be a job's
    // name, no directory is made.
    const std::string job(columns(sys_current_dir(), kRootLength));
    if (job_is_valid_name(job)) dos_make_dir(job_directory(tool_drive_letter(drive), job));
}

}  // namespace kestrel
