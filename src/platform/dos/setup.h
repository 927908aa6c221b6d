// The host's side of the drives: for the console, the tools and tests. Programs need none of it, since
// the first DOS call finds the drives of the studio by itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

constexpr uint32_t kLargestDiskMegabytes = 2047;
constexpr uint32_t kSmallestDiskMegabytes = 5;

struct DiskFormat {
    uint32_t megabytes = kLargestDiskMegabytes;
    uint32_t bytes_per_sector = 512;  // or 1024
    bool partitioned = false;
};

// Makes an empty, sparse FAT16 image. The file appears only once it is complete.
bool dos_format_image(const std::string& host_path, const DiskFormat& format = {});

struct VolumeCheck {
    int repairs = 0;     // leftovers of interrupted writes that were cleared away
    std::string damage;  // empty when all is well; otherwise the disk has been left exactly as it was
};

// The start-up check of a hard disk. Nothing may be open on it.
VolumeCheck dos_check_drive(char drive);

// Gives this process a drive in place of the studio's, for tests that run without one. Once one is
// mounted the studio's drives are no longer looked for, until dos_unmount_all().
void dos_mount_image(char drive, const std::string& host_path);
void dos_mount_folder(char drive, const std::string& host_path);
void dos_set_output_folder(const std::string& host_path);  // holds printer/ and exports/
void dos_unmount_all();  // also resets the current drive, the directories and injected faults

bool dos_import_host_file(const std::string& host_path, std::string_view dos_path);

}  // namespace kestrel
