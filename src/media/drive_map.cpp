#include "media/drive_map.h"

#include <algorithm>

#include "base/text.h"
#include "media/direct_disk.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/dos/sectors.h"

namespace kestrel {
namespace {

constexpr uint32_t kMostFat12Clusters = 4087;
constexpr uint32_t kLastFat16Cluster = kFatBad - 1;
constexpr size_t kMostRuns = 4000;

char letter_of(const DriveMap& map) {
    return static_cast<char>('A' + map.drive);
}

std::optional<FatBootSector> read_boot_sector(char letter) {
    const std::optional<DiskGeometry> disk = dos_disk_geometry(letter);
    if (!disk) return std::nullopt;
    Bytes sector(disk->bytes_per_sector);
    if (!dos_absolute_read(letter, 0, sector)) return std::nullopt;
    const std::optional<FatBootSector> boot = read_record<FatBootSector>(sector);
    if (!boot || boot->bytes_per_sector != sector.size() || boot->sectors_per_cluster == 0)
        return std::nullopt;
    const uint32_t small_clusters = boot->small_sector_count / boot->sectors_per_cluster;
    if (small_clusters >= 1 && small_clusters <= kMostFat12Clusters) return std::nullopt;
    return boot;
}

DriveMap map_from_boot_sector(const FatBootSector& boot, int drive) {
    DriveMap map{.drive = drive,
                 .sectors_per_cluster = boot.sectors_per_cluster,
                 .bytes_per_sector = boot.bytes_per_sector,
                 .sectors_per_fat = boot.sectors_per_fat,
                 .reserved_sectors = boot.reserved_sectors,
                 .fat_count = boot.fat_count};
    map.entries_per_sector = map.bytes_per_sector / sizeof(FatDirEntry);
    map.root_sector = static_cast<uint16_t>(map.reserved_sectors + map.fat_count * map.sectors_per_fat);
    map.data_sector = static_cast<uint16_t>(
        map.root_sector + divide_rounding_up<int>(boot.root_entries, map.entries_per_sector));
    return map;
}

struct Partition {
    uint32_t first_sector = 0;
    uint32_t sector_count = 0;
};

// The partition tables lie outside the volume, where only the direct-disk drivers reach.
std::optional<Partition> find_partition(const DriveMap& map, const FatBootSector& boot) {
    const auto start_of = [&](const PartitionEntry& entry) {
        return entry.first.linear(boot.heads, boot.sectors_per_track);
    };
    const auto read_table = [&](uint32_t sector) {
        Bytes bytes(map.bytes_per_sector);
        const bool read = disk_read_now(map.drive, sector, map.bytes_per_sector, bytes);
        return read ? read_record<MasterBootRecord>(bytes) : std::nullopt;
    };

    std::optional<MasterBootRecord> table = read_table(0);
    if (!table) return std::nullopt;
    PartitionEntry entry = table->partitions[table->partitions[0].type == PartitionType::Hidden ? 1 : 0];
    if (entry.type == PartitionType::None) return Partition{0, boot.sector_count()};
    if (entry.type == PartitionType::Extended) {
        table = read_table(start_of(entry));
        for (int links = system_block().drives.extended_links[map.drive]; table && links > 0; --links) {
            table = read_table(start_of(table->partitions[1]));
        }
        if (!table) return std::nullopt;
        entry = table->partitions[0];
    }
    return Partition{start_of(entry), std::min<uint32_t>(+entry.sector_count, boot.sector_count())};
}

bool has_direct_access(char letter) {
    const char kind = system_block().drive_kind(letter);
    return kind == kDriveAtDisk || kind == kDriveAbios || is_scsi_drive_kind(kind);
}

bool is_data_cluster(const DriveMap& map, uint16_t cluster) {
    return cluster >= kFatFirstCluster && cluster <= map.last_cluster;
}

}  // namespace

std::optional<DriveMap> ed_rawdisk_open_drive(char letter) {
    if (!has_direct_access(letter)) return std::nullopt;
    const std::optional<FatBootSector> boot = read_boot_sector(letter);
    if (!boot) return std::nullopt;
    DriveMap map = map_from_boot_sector(*boot, to_upper(letter) - 'A');

    const std::optional<Partition> partition = find_partition(map, *boot);
    disk_release_hooks();
    if (!partition || partition->sector_count <= map.data_sector || !ed_rawdisk_read_fat(map))
        return std::nullopt;
    map.partition_start = partition->first_sector;
    map.data_sectors = partition->sector_count - map.data_sector;
    map.last_cluster =
        static_cast<uint16_t>(std::min({map.data_sectors / map.sectors_per_cluster + 1,
                                        static_cast<uint32_t>(map.fat.size() - 1), kLastFat16Cluster}));
    return map;
}

bool ed_rawdisk_read(const DriveMap& map, uint32_t sector, ByteSpan bytes) {
    return dos_absolute_read(letter_of(map), sector, bytes);
}

bool ed_rawdisk_write(const DriveMap& map, uint32_t sector, ByteView bytes) {
    return dos_absolute_write(letter_of(map), sector, bytes);
}

bool ed_rawdisk_read_fat(DriveMap& map) {
    const size_t size = size_t{map.sectors_per_fat} * map.bytes_per_sector;
    map.fat.resize(size / sizeof(uint16_t));
    return size != 0 &&
           ed_rawdisk_read(map, map.reserved_sectors, {reinterpret_cast<uint8_t*>(map.fat.data()), size});
}

int ed_rawdisk_fat_write_back(const DriveMap& map) {
    const ByteView bytes(reinterpret_cast<const uint8_t*>(map.fat.data()), map.fat.size() * sizeof(uint16_t));
    int written = 0;
    while (written < map.fat_count &&
           ed_rawdisk_write(map, map.reserved_sectors + written * map.sectors_per_fat, bytes)) {
        ++written;
    }
    return written;
}

uint16_t ed_rawdisk_fat_entry(const DriveMap& map, uint16_t cluster) {
    return cluster < map.fat.size() ? map.fat[cluster] : kFatEnd;
}

void ed_rawdisk_set_fat_entry(DriveMap& map, uint16_t cluster, uint16_t value) {
    if (is_data_cluster(map, cluster)) map.fat[cluster] = value;
}

uint32_t ed_rawdisk_free_clusters(const DriveMap& map) {
    uint32_t count = 0;
    for (uint16_t cluster = kFatFirstCluster; cluster <= map.last_cluster; ++cluster) {
        if (map.fat[cluster] == kFatFree) ++count;
    }
    // The host may hold fewer of them than the FAT has free.
    const uint64_t host_clusters = dos_host_room(static_cast<char>('A' + map.drive)) / map.cluster_bytes();
    return static_cast<uint32_t>(std::min<uint64_t>(count, host_clusters));
}

uint32_t ed_rawdisk_cluster_sector(const DriveMap& map, uint16_t cluster) {
    return static_cast<uint32_t>(cluster - kFatFirstCluster) * map.sectors_per_cluster + map.data_sector;
}

uint16_t ed_rawdisk_sector_cluster(const DriveMap& map, uint32_t sector) {
    return static_cast<uint16_t>((sector - map.data_sector) / map.sectors_per_cluster + kFatFirstCluster);
}

uint32_t ed_rawdisk_next_dir_sector(const DriveMap& map, uint32_t sector) {
    if (sector < map.data_sector) return sector + 1 < map.data_sector ? sector + 1 : 0;
    if ((sector + 1 - map.data_sector) % map.sectors_per_cluster != 0) return sector + 1;
    const uint16_t next = ed_rawdisk_fat_entry(map, ed_rawdisk_sector_cluster(map, sector));
    return is_data_cluster(map, next) ? ed_rawdisk_cluster_sector(map, next) : 0;
}

std::optional<std::vector<uint16_t>> ed_rawdisk_chain(const DriveMap& map, uint16_t first_cluster) {
    std::vector<uint16_t> chain;
    for (uint16_t cluster = first_cluster; cluster < kFatEndMin; cluster = map.fat[cluster]) {
        // A chain longer than the volume has come back on itself.
        if (!is_data_cluster(map, cluster) || chain.size() >= map.last_cluster) return std::nullopt;
        chain.push_back(cluster);
    }
    return chain;
}

std::vector<ExtentRun> ed_rawdisk_cluster_runs(const DriveMap& map, std::span<const uint16_t> clusters) {
    std::vector<ExtentRun> runs;
    for (const uint16_t cluster : clusters) {
        const uint32_t sector = ed_rawdisk_cluster_sector(map, cluster);
        if (runs.empty() || runs.back().first_sector + runs.back().sector_count != sector)
            runs.push_back({0, sector});
        runs.back().sector_count += map.sectors_per_cluster;
    }
    return runs;
}

std::optional<std::vector<ExtentRun>> ed_rawdisk_file_runs(const DriveMap& map, uint16_t first_cluster) {
    const std::optional<std::vector<uint16_t>> chain = ed_rawdisk_chain(map, first_cluster);
    if (!chain) return std::nullopt;
    std::vector<ExtentRun> runs = ed_rawdisk_cluster_runs(map, *chain);
    if (runs.size() > kMostRuns) return std::nullopt;
    return runs;
}

}  // namespace kestrel
