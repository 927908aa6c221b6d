// The host's side of the drives: for the console, the tools and tests. Programs need none of it, since
// the first DOS call finds the drives of the studio by itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine/settings.h"

namespace kestrel {

constexpr int kSmallestDiskMegabytes = 5;
constexpr int kLargestDiskMegabytes = 2047;

// Makes an empty, sparse FAT16 image. The file appears only once it is complete.
bool dos_format_image(const std::string& host_path, const DriveSettings& settings);

struct VolumeCheck {
    int repairs = 0;     // leftovers of interrupted writes that were cleared away
    std::string damage;  // empty when all is well; otherwise the disk has been left exactly as it was
};

// The start-up check of a hard disk. Nothing may be open on it.
VolumeCheck dos_check_drive(char drive);

bool dos_import_host_file(const std::string& host_path, std::string_view dos_path);

}  // namespace kestrel
