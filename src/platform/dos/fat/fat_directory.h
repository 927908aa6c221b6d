// One directory of a FAT16 volume, read for the length of one operation.
#pragma once

#include <optional>
#include <vector>

#include "platform/dos/fat/fat_disk.h"
#include "platform/dos/volume.h"

namespace kestrel {

class FatDirectory {
public:
    static constexpr Cluster kRoot = 0;

    static std::optional<FatDirectory> load(FatDisk& disk, Cluster first_cluster);
    static std::optional<FatDirectory> walk_to(FatDisk& disk, NamePath path);

    Cluster first_cluster() const { return clusters_.empty() ? kRoot : clusters_.front(); }
    const Chain& clusters() const { return clusters_; }

    // A slot is an index into the entries, which stop before the end mark.
    const std::vector<FatDirEntry>& entries() const { return entries_; }
    bool holds_file(size_t slot) const;  // or a sub-directory other than "." and ".."
    std::optional<size_t> find(const FatName& name) const;
    uint64_t offset_of(size_t slot) const;

    // Each of these takes effect with one sector write.
    std::optional<size_t> add(const FatDirEntry& entry);
    bool store(size_t slot, const FatDirEntry& entry);
    bool erase(size_t slot);

    // Other systems store a long name in the slots before an entry; it must go when the name does.
    bool erase_long_name(size_t slot);

private:
    FatDirectory(FatDisk& disk, Chain clusters) : disk_(&disk), clusters_(std::move(clusters)) {}
    size_t entries_per_cluster() const;
    size_t capacity() const;
    bool read_entries();
    bool grow();

    FatDisk* disk_;
    Chain clusters_;
    std::vector<FatDirEntry> entries_;
};

FatDirEntry fat_new_entry(const FatName& name, uint8_t attributes, Cluster first_cluster = 0);

// Whether the entry is a file that may be written, replaced or removed now.
bool fat_may_change(const FatDisk& disk, const FatDirectory& directory, size_t slot);

// Enters a file under its name, in place of any file that has it, whose clusters are then freed.
bool fat_install(FatDisk& disk, FatDirectory& directory, const FatDirEntry& entry);

}  // namespace kestrel
