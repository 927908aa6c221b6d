/*
 * Creates the image of an empty FAT16 disk, with or without a partition table. The size is cut to
 * whole cylinders, the boot sector is computed from it, and then only the few sectors that are not
 * zero are written. All this happens in a draft file, which takes the final name once it is
 * complete, so a failure leaves an earlier image under that name as it was.
 */
#include <fcntl.h>

#include <cstdio>
#include <ctime>

#include "platform/dos/fat/fat_disk.h"
#include "platform/dos/setup.h"

namespace kestrel {
namespace {

// The most that an AT controller can address.
constexpr uint32_t kHeads = 16;
// A CHS address has six bits for the sector and counts from 1, which makes 63 the highest.
constexpr uint32_t kSectorsPerTrack = 63;
constexpr uint32_t kSectorsPerCylinder = kHeads * kSectorsPerTrack;

// At 32 bytes each these fill whole sectors of either size, 32 of 512 bytes or 16 of 1024, so the
// division in make_boot_sector drops nothing.
constexpr uint32_t kRootEntries = 512;
constexpr uint32_t kFatCopies = 2;
constexpr uint8_t kFixedDiskMedia = 0xF8;
constexpr uint8_t kFirstFixedDisk = 0x80;
constexpr uint8_t kHasSerialAndLabel = 0x29;
constexpr uint32_t kHostBlockBytes = 4096;
constexpr uint32_t kLastChsCylinder = 1023;

FatBootSector make_boot_sector(uint32_t start, uint32_t sectors, uint32_t sector_bytes) {
    // Doubling keeps this a power of two, as FAT requires. For 204624 sectors it stops at 4, which
    // gives 51156 clusters.
    uint32_t per_cluster = 1;
    while (sectors / per_cluster > kMostClusters) per_cluster *= 2;
    // The sectors of the tables are counted as if they held clusters too, so the FAT comes out
    // slightly too large but never too small. The added entries are those before the first
    // cluster.
    const uint32_t fat_bytes = (sectors / per_cluster + kFatFirstCluster) * sizeof(uint16_t);
    const uint32_t per_fat = divide_rounding_up(fat_bytes, sector_bytes);
    // Reserved sectors pad the data area to a block of the host, so that a hole can take a cluster's place.
    const uint32_t tables = kFatCopies * per_fat + kRootEntries * sizeof(FatDirEntry) / sector_bytes;
    // Example without a partition: 204624 sectors of 512 bytes need 2 * 200 + 32 = 432 sectors of
    // tables. 433 is rounded up to 440, so 8 sectors are reserved and the data begins at byte
    // 225280, which is 55 * 4096.
    const uint32_t reserved = round_up(start + 1 + tables, kHostBlockBytes / sector_bytes) - start - tables;

    FatBootSector boot{};
    boot.jump = {0xEB, 0x3C, 0x90};
    set_field_text(boot.maker, "KESTREL", ' ');
    boot.bytes_per_sector = sector_bytes;
    boot.sectors_per_cluster = per_cluster;
    boot.reserved_sectors = reserved;
    boot.fat_count = kFatCopies;
    boot.root_entries = kRootEntries;
    // The small field has 16 bits. A larger count goes into the other field, and the one not used
    // holds 0.
    boot.small_sector_count = sectors <= UINT16_MAX ? sectors : 0;
    boot.large_sector_count = sectors <= UINT16_MAX ? 0 : sectors;
    boot.media = kFixedDiskMedia;
    boot.sectors_per_fat = per_fat;
    boot.sectors_per_track = kSectorsPerTrack;
    boot.heads = kHeads;
    boot.hidden_sectors = start;
    boot.bios_drive = kFirstFixedDisk;
    boot.extended_signature = kHasSerialAndLabel;
    boot.serial_number = static_cast<uint32_t>(std::time(nullptr));
    set_field_text(boot.label, "NO NAME", ' ');
    set_field_text(boot.file_system, "FAT16", ' ');
    boot.signature = kBootSignature;
    return boot;
}

ChsAddress chs_address(uint32_t sector) {
    // Ten bits hold the cylinder, so later ones are given as 1023. The upper two bits share a byte
    // with the sector: sector 604800 is cylinder 600, head 0, sector 1, stored as 0, 129 and 88.
    const uint32_t cylinder = std::min(sector / kSectorsPerCylinder, kLastChsCylinder);
    return {static_cast<uint8_t>(sector / kSectorsPerTrack % kHeads),
            static_cast<uint8_t>((sector % kSectorsPerTrack + 1) | (cylinder >> 8 << 6)),
            static_cast<uint8_t>(cylinder)};
}

MasterBootRecord make_partition_table(uint32_t start, uint32_t sectors) {
    MasterBootRecord table{};
    table.partitions[0] = {.first = chs_address(start),
                           .type = sectors <= UINT16_MAX ? PartitionType::SmallFat16 : PartitionType::Fat16,
                           .last = chs_address(start + sectors - 1),
                           .first_sector = start,
                           .sector_count = sectors};
    table.signature = kBootSignature;
    return table;
}

bool write_empty_disk(HostFile& image, const DriveSettings& settings) {
    const uint64_t sector_bytes = settings.sector_size;
    // The division drops an incomplete cylinder: 100 MB in sectors of 512 bytes are 204800
    // sectors, of which 203 cylinders or 204624 sectors remain. The cast comes before the shift
    // because 4096 MB would no longer fit in 32 bits.
    const uint32_t cylinders =
        (static_cast<uint64_t>(settings.megabytes) << 20) / sector_bytes / kSectorsPerCylinder;
    const uint32_t start = settings.partitioned ? kSectorsPerTrack : 0;
    const uint32_t sectors = cylinders * kSectorsPerCylinder - start;
    const FatBootSector boot = make_boot_sector(start, sectors, sector_bytes);

    // The root directory and the rest of each FAT are never written. They rely on the grown file
    // reading as zeros, which mean free clusters and no entries.
    if (!image.resize((start + sectors) * sector_bytes)) return false;
    if (start > 0 && !image.write(0, bytes_of(make_partition_table(start, sectors)))) return false;
    // The two entries before the first cluster describe no cluster: the first repeats the media
    // byte, as 0xFFF8, and the second holds an end mark.
    const std::array<uint16_t, kFatFirstCluster> fat_head = {0xFF00 | kFixedDiskMedia, kFatEnd};
    for (uint32_t copy = 0; copy < kFatCopies; ++copy) {
        const uint32_t sector = start + boot.reserved_sectors + copy * boot.sectors_per_fat;
        if (!image.write(sector * sector_bytes, bytes_of(fat_head))) return false;
    }
    return image.write(start * sector_bytes, bytes_of(boot));
}

}  // namespace

// It may run before the workstation is switched on, so it touches none of the workstation's state.
bool dos_format_image(const std::string& host_path, const DriveSettings& settings) {
    if (settings.megabytes < kSmallestDiskMegabytes || settings.megabytes > kLargestDiskMegabytes ||
        (settings.sector_size != 512 && settings.sector_size != 1024)) {
        return false;
    }
    const std::string draft = host_draft_path(host_path);
    std::optional<HostFile> image = HostFile::open(draft, O_RDWR | O_CREAT | O_TRUNC);
    // The rename replaces an existing image in one step, which requires the draft to be on the
    // same host file system.
    if (image && write_empty_disk(*image, settings) && std::rename(draft.c_str(), host_path.c_str()) == 0) {
        return true;
    }
    std::remove(draft.c_str());
    return false;
}

}  // namespace kestrel
