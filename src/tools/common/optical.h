// The arguments of the optical-disk tools, "MASK NEXT [2]", and the drives that they name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/machine/program.h"
#include "tools/common/tool_screen.h"

namespace kestrel {

struct OpticalRequest {
    std::vector<int> drives;  // 0 is A:
    NextProgram next;
};

// Nothing when the mask is no eight hex digits or no program follows it.
std::optional<OpticalRequest> tool_optical_request(const Arguments& arguments);

bool tool_is_optical_drive(int drive);
char tool_drive_letter(int drive);

// Gives the current job a directory on the drive, as it has on every other.
void tool_make_job_directory(int drive);

}  // namespace kestrel
