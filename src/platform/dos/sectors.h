// Sector access to the hard disks. It and the file calls always see each other's changes.
// Buffers are whole sectors long; a request that leaves the disk fails and transfers nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kestrel {

struct DiskGeometry {
    uint32_t bytes_per_sector = 0;
    uint32_t total_sectors = 0;  // of the whole disk
    uint32_t heads = 0;
    uint32_t sectors_per_track = 0;
    uint32_t partition_start = 0;  // where the volume's boot sector lies; 0 without a partition table

    uint32_t cylinders() const { return (total_sectors - 1) / (heads * sectors_per_track) + 1; }
};

// Nothing for a floppy, and for a disk that is missing or unreadable.
std::optional<DiskGeometry> dos_disk_geometry(char drive);

// Absolute reads and writes as DOS offers them: sector 0 is the volume's boot sector.
bool dos_absolute_read(char drive, uint32_t sector, std::span<uint8_t> buffer);
bool dos_absolute_write(char drive, uint32_t sector, std::span<const uint8_t> buffer);

// The whole disk that holds the drive, as its controller sees it: sector 0 is the disk's first.
bool dos_disk_read(char drive, uint32_t sector, std::span<uint8_t> buffer);
bool dos_disk_write(char drive, uint32_t sector, std::span<const uint8_t> buffer);
bool dos_disk_erase(char drive, uint32_t sector, uint32_t count);  // they read as zeros afterwards

}  // namespace kestrel
