// A FAT16 drive opened for direct access: its geometry, a copy of its FAT, and the walks that
// turn a path into runs of sectors. Sector numbers here count from the partition's start.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/dos/fat/records.h"

namespace kestrel {

struct DriveMap {
    int drive = 0;  // 0 is A:
    uint16_t sectors_per_cluster = 0;
    uint16_t bytes_per_sector = 0;
    uint16_t sectors_per_fat = 0;
    uint16_t reserved_sectors = 0;
    uint16_t root_sector = 0;
    uint16_t data_sector = 0;
    uint16_t fat_count = 0;
    uint16_t last_cluster = 0;
    uint32_t partition_start = 0;  // add it to get a sector for the direct-disk drivers
    uint32_t data_sectors = 0;
    uint16_t entries_per_sector = 0;
    std::vector<uint16_t> fat;

    uint32_t cluster_bytes() const { return uint32_t{sectors_per_cluster} * bytes_per_sector; }
};

// Nothing when the drive cannot be read or does not hold a FAT16 volume.
std::optional<DriveMap> ed_rawdisk_open_drive(char letter);

// Whole sectors, through DOS.
[[nodiscard]] bool ed_rawdisk_read(const DriveMap& map, uint32_t sector, ByteSpan bytes);
[[nodiscard]] bool ed_rawdisk_write(const DriveMap& map, uint32_t sector, ByteView bytes);

[[nodiscard]] bool ed_rawdisk_read_fat(DriveMap& map);
// Writes the copy over every FAT, and gives the number written: fat_count unless one failed.
[[nodiscard]] int ed_rawdisk_fat_write_back(const DriveMap& map);

// A cluster outside the FAT reads as the end of a chain and cannot be set.
uint16_t ed_rawdisk_fat_entry(const DriveMap& map, uint16_t cluster);
void ed_rawdisk_set_fat_entry(DriveMap& map, uint16_t cluster, uint16_t value);
uint32_t ed_rawdisk_free_clusters(const DriveMap& map);

uint32_t ed_rawdisk_cluster_sector(const DriveMap& map, uint16_t cluster);
uint16_t ed_rawdisk_sector_cluster(const DriveMap& map, uint32_t sector);

// The sector after this one in a directory; 0 at its end.
uint32_t ed_rawdisk_next_dir_sector(const DriveMap& map, uint32_t sector);

// A directory entry, and where it stands.
struct RawDirEntry {
    uint32_t sector = 0;
    uint16_t offset = 0;
    uint16_t first_cluster = 0;
    uint32_t size = 0;
};

// Looks a path up from the root. Nothing when a component is missing or a directory loops.
std::optional<RawDirEntry> ed_rawdisk_find_path(const DriveMap& map, std::string_view path);
// The same for a path as DOS would take it; nothing, too, for an empty file.
std::optional<RawDirEntry> ed_rawdisk_find_file(const DriveMap& map, std::string_view path);

[[nodiscard]] bool ed_rawdisk_set_file_size(const DriveMap& map, const RawDirEntry& entry, uint32_t size);

// The clusters of a chain, in order. Nothing when it loops or leaves the volume.
std::optional<std::vector<uint16_t>> ed_rawdisk_chain(const DriveMap& map, uint16_t first_cluster);

struct ExtentRun {
    uint32_t sector_count = 0;
    uint32_t first_sector = 0;
};

// Merges neighbouring clusters into runs.
std::vector<ExtentRun> ed_rawdisk_cluster_runs(const DriveMap& map, std::span<const uint16_t> clusters);

// The runs of a file. Nothing for a broken chain, or for more than 4,000 runs.
std::optional<std::vector<ExtentRun>> ed_rawdisk_file_runs(const DriveMap& map, uint16_t first_cluster);

}  // namespace kestrel
