// Choosing the optical drives that an optical tool is to work on.
#pragma once

#include <optional>
#include <string>

#include "media/system_block.h"

namespace kestrel {

// The letters of a mask's drives, from A upward.
std::string optical_drive_letters(OpticalDriveMask mask);

// Asks only when there are several drives, and says so when there is none.
std::optional<OpticalDriveMask> menu_pick_optical_drives(int help_topic = 0);

}  // namespace kestrel
