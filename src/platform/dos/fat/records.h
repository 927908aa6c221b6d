// The records of a FAT16 disk, as they lie in its sectors.
//
// Whoever writes them directly keeps to the order that start-up repair relies on: a file grows by data,
// then FAT, then directory entry, and shrinks by directory entry, then FAT.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace kestrel {

constexpr uint16_t kFatFree = 0;
constexpr uint16_t kFatFirstCluster = 2;
constexpr uint16_t kFatBad = 0xFFF7;
constexpr uint16_t kFatEndMin = 0xFFF8;  // this and above end a chain
constexpr uint16_t kFatEnd = 0xFFFF;
constexpr uint16_t kBootSignature = 0xAA55;

// Eight characters of name and three of extension, in capitals and padded with blanks.
using FatName = std::array<char, 11>;

// Over-long parts are cut, as DOS does. Nothing when the name is empty or holds a forbidden character.
std::optional<FatName> fat_name(std::string_view name);
std::string fat_name_text(const FatName& name);  // "REEL001.AVS"

struct FatBootSector {
    std::array<uint8_t, 3> jump;
    std::array<char, 8> maker;
    LeU16 bytes_per_sector;
    uint8_t sectors_per_cluster;
    LeU16 reserved_sectors;
    uint8_t fat_count;
    LeU16 root_entries;
    LeU16 small_sector_count;  // 0 when the count needs 32 bits
    uint8_t media;
    LeU16 sectors_per_fat;
    LeU16 sectors_per_track;
    LeU16 heads;
    LeU32 hidden_sectors;
    LeU32 large_sector_count;
    uint8_t bios_drive;
    uint8_t reserved;
    uint8_t extended_signature;
    LeU32 serial_number;
    FatName label;
    std::array<char, 8> file_system;
    std::array<uint8_t, 448> code;
    LeU16 signature;

    uint32_t sector_count() const {
        return small_sector_count != 0 ? small_sector_count.get() : large_sector_count.get();
    }
};
static_assert(offsetof(FatBootSector, bytes_per_sector) == 11);
static_assert(offsetof(FatBootSector, sectors_per_fat) == 22);
static_assert(offsetof(FatBootSector, large_sector_count) == 32);
static_assert(sizeof(FatBootSector) == 512);

struct ChsAddress {
    uint8_t head;
    uint8_t sector_and_high_cylinder;
    uint8_t low_cylinder;

    uint32_t sector() const { return sector_and_high_cylinder & 0x3Fu; }  // from 1
    uint32_t cylinder() const { return ((sector_and_high_cylinder & 0xC0u) << 2) + low_cylinder; }
    uint32_t linear(uint32_t heads, uint32_t sectors_per_track) const {
        return (cylinder() * heads + head) * sectors_per_track + sector() - 1;
    }
};

enum class PartitionType : uint8_t { None = 0, SmallFat16 = 4, Extended = 5, Fat16 = 6, Hidden = 0x17 };

struct PartitionEntry {
    uint8_t boot_flag;
    ChsAddress first;
    PartitionType type;
    ChsAddress last;
    LeU32 first_sector;
    LeU32 sector_count;
};

struct MasterBootRecord {
    std::array<uint8_t, 446> code;
    std::array<PartitionEntry, 4> partitions;
    LeU16 signature;
};
static_assert(sizeof(MasterBootRecord) == 512);

struct FatDirEntry {
    static constexpr char kEndMark = 0;
    static constexpr char kDeletedMark = '\xE5';
    static constexpr uint8_t kReadOnly = 0x01;
    static constexpr uint8_t kVolumeLabel = 0x08;  // also set in the pieces of a long name
    static constexpr uint8_t kLongName = 0x0F;
    static constexpr uint8_t kDirectory = 0x10;
    static constexpr uint8_t kArchive = 0x20;

    // In `flags`: the file is being given another entry, and this one goes once that is written.
    static constexpr uint8_t kMoving = 0x01;

    FatName name;
    uint8_t attributes;
    uint8_t flags;
    std::array<uint8_t, 9> reserved;
    LeU32 stamp;  // time, then date
    LeU16 first_cluster;
    LeU32 size;

    bool is_end() const { return name[0] == kEndMark; }
    bool is_free() const { return is_end() || name[0] == kDeletedMark; }
    bool is_in_use() const { return !is_free() && (attributes & kVolumeLabel) == 0; }
    bool is_directory() const { return (attributes & kDirectory) != 0; }
};
static_assert(offsetof(FatDirEntry, stamp) == 22);
static_assert(offsetof(FatDirEntry, size) == 28);
static_assert(sizeof(FatDirEntry) == 32);

}  // namespace kestrel
