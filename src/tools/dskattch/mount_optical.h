// dskattch: mounts the disks now in optical drives, after one was changed, then goes on (usually to ks5sv,
// which catalogues what they hold).
//
//     dskattch MASK NEXT [2]
#pragma once

#include <string>

#include "platform/machine/program.h"

namespace kestrel {

// A line on the drive's state; empty when its disk is mounted and usable.
std::string dskattch_mount_drive(int drive);

int dskattch_main(const Arguments& arguments);

}  // namespace kestrel
