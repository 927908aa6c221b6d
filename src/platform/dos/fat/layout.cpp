/*
 * Works out where the parts of a FAT16 volume lie in a disk image, and refuses figures that don't
 * fit together. A candidate's boot sector is read and checked, the areas are laid out one after
 * another from its fields, and the result is held against the real size of the image. Candidates
 * are tried in a fixed order and the first that passes is taken. No state is kept between calls.
 */
#include <bit>

#include "platform/dos/fat/fat_disk.h"

namespace kestrel {
namespace {

constexpr uint32_t kSectorSizes[] = {512, 1024};
constexpr uint32_t kLargestCluster = 64 * 1024;

template <typename T>
std::optional<T> read_sector(const HostFile& image, uint64_t sector, uint32_t sector_bytes) {
    T record;
    if (!image.read(sector * sector_bytes, writable_bytes_of(record))) return std::nullopt;
    return record;
}

// Guards the arithmetic in volume_at: a cluster of 0 sectors has no bit set and fails here, so the
// later division cannot meet it. 128 sectors of 512 bytes make exactly 64 KiB and pass, 128 of
// 1024 do not.
bool is_plausible(const FatBootSector& boot) {
    return std::has_single_bit(boot.sectors_per_cluster) &&
           uint32_t{boot.sectors_per_cluster} * boot.bytes_per_sector <= kLargestCluster &&
           boot.reserved_sectors > 0 && (boot.fat_count == 1 || boot.fat_count == 2) &&
           boot.root_entries > 0 && boot.heads > 0 && boot.sectors_per_track > 0;
}

std::optional<FatLayout> volume_at(const HostFile& image, uint32_t start, uint32_t sector_bytes) {
    const auto boot = read_sector<FatBootSector>(image, start, sector_bytes);
    if (!boot || boot->bytes_per_sector != sector_bytes || !is_plausible(*boot)) return std::nullopt;

    const uint64_t disk_sectors = std::min<uint64_t>(image.size() / sector_bytes, UINT32_MAX);
    FatLayout layout;
    layout.geometry = {sector_bytes, static_cast<uint32_t>(disk_sectors), boot->heads,
                       boot->sectors_per_track, start};
    layout.volume_sectors = boot->sector_count();
    layout.fat_offset = (uint64_t{start} + boot->reserved_sectors) * sector_bytes;
    layout.fat_bytes = boot->sectors_per_fat * sector_bytes;
    layout.fat_count = boot->fat_count;
    layout.root_offset = layout.fat_offset + uint64_t{layout.fat_count} * layout.fat_bytes;
    layout.root_entries = boot->root_entries;
    // The data area starts on a whole sector: 100 root entries take 3200 bytes, which become 3584
    // with sectors of 512.
    layout.data_offset =
        layout.root_offset + round_up(layout.root_entries * sizeof(FatDirEntry), sector_bytes);
    layout.cluster_bytes = boot->sectors_per_cluster * sector_bytes;

    const uint64_t end = (uint64_t{start} + layout.volume_sectors) * sector_bytes;
    // Must come before the subtraction below, which would wrap if the volume ended ahead of its
    // data area.
    if (end > disk_sectors * sector_bytes || end < layout.data_offset) return std::nullopt;
    const uint64_t clusters = (end - layout.data_offset) / layout.cluster_bytes;
    if (clusters < kFewestClusters || clusters > kMostClusters) return std::nullopt;
    // One past the last cluster number. With 5000 clusters the numbers run from 2 to 5001, so this
    // is 5002 and the FAT must have at least 10004 bytes.
    layout.cluster_end = clusters + kFatFirstCluster;
    if (layout.cluster_end * sizeof(uint16_t) > layout.fat_bytes) return std::nullopt;
    return layout;
}

// The first partition that is not hidden; of an extended one, its first logical drive.
std::optional<uint32_t> partition_start(const HostFile& image, uint32_t sector_bytes) {
    const auto table = read_sector<MasterBootRecord>(image, 0, sector_bytes);
    if (!table || table->signature != kBootSignature) return std::nullopt;
    const PartitionEntry& entry = table->partitions[table->partitions[0].type == PartitionType::Hidden];
    if (entry.type != PartitionType::Extended) return entry.first_sector.get();

    const auto inner = read_sector<MasterBootRecord>(image, entry.first_sector, sector_bytes);
    if (!inner) return std::nullopt;
    // The inner table counts from the start of the extended partition: 1000 there and 63 inside
    // give sector 1063.
    return entry.first_sector + inner->partitions[0].first_sector;
}

}  // namespace

std::optional<FatLayout> fat_read_layout(const HostFile& image) {
    // The table gives sectors, not bytes, so the size tried decides where a partition lies: sector
    // 63 is byte 32256 with 512 and byte 64512 with 1024.
    for (const uint32_t sector_bytes : kSectorSizes) {
        if (auto layout = volume_at(image, 0, sector_bytes)) return layout;
        if (const auto start = partition_start(image, sector_bytes)) {
            if (auto layout = volume_at(image, *start, sector_bytes)) return layout;
        }
    }
    return std::nullopt;
}

}  // namespace kestrel
