// The directory walks of a DriveMap.
#include <algorithm>

#include "base/text.h"
#include "media/drive_map.h"
#include "platform/dos/directory.h"
#include "platform/dos/path.h"

namespace kestrel {
namespace {

std::optional<RawDirEntry> find_in_directory(const DriveMap& map, uint32_t first_sector,
                                             const FatName& name) {
    Bytes bytes(map.bytes_per_sector);
    for (uint32_t sector = first_sector; sector != 0; sector = ed_rawdisk_next_dir_sector(map, sector)) {
        if (!ed_rawdisk_read(map, sector, bytes)) return std::nullopt;
        for (uint32_t offset = 0; offset < bytes.size(); offset += sizeof(FatDirEntry)) {
            const FatDirEntry entry = *read_record<FatDirEntry>(bytes, offset);
            if (entry.is_end()) return std::nullopt;
            if (entry.is_in_use() && entry.name == name)
                return RawDirEntry{sector, static_cast<uint16_t>(offset), entry.first_cluster, entry.size};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<RawDirEntry> ed_rawdisk_find_path(const DriveMap& map, std::string_view path) {
    std::string below_drive(columns(path, 1, 1) == ":" ? path.substr(2) : path);
    std::replace(below_drive.begin(), below_drive.end(), '/', '\\');

    std::optional<RawDirEntry> found;
    for (const std::string_view component : split(below_drive, '\\')) {
        if (component.empty()) continue;
        // The walk through a directory would never end if its chain looped.
        if (found && !ed_rawdisk_chain(map, found->first_cluster)) return std::nullopt;
        const std::optional<FatName> name = fat_name(component);
        if (!name) return std::nullopt;
        const uint32_t directory =
            found ? ed_rawdisk_cluster_sector(map, found->first_cluster) : map.root_sector;
        found = find_in_directory(map, directory, *name);
        if (!found) return std::nullopt;
    }
    return found;
}

std::optional<RawDirEntry> ed_rawdisk_find_file(const DriveMap& map, std::string_view path) {
    const std::optional<std::string> full_path = dos_full_path(path);
    if (!full_path || sys_file_size(*full_path) <= 0) return std::nullopt;
    return ed_rawdisk_find_path(map, *full_path);
}

bool ed_rawdisk_set_file_size(const DriveMap& map, const RawDirEntry& entry, uint32_t size) {
    Bytes bytes(map.bytes_per_sector);
    return ed_rawdisk_read(map, entry.sector, bytes) &&
           write_record(bytes, entry.offset + offsetof(FatDirEntry, size), LeU32(size)) &&
           ed_rawdisk_write(map, entry.sector, bytes);
}

}  // namespace kestrel
