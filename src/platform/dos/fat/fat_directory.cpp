/*
 * Holds one FAT directory in memory and writes changes through to the disk entry by entry. load
 * follows the cluster chain and reads up to the end mark, so the length of entries_ is also the
 * slot of that mark. A slot number identifies an entry throughout, and offset_of turns it into a
 * position on the disk. An empty cluster list stands for the fixed root directory. fat_install
 * adds the rules for replacing a file.
 */
#include "platform/dos/fat/fat_directory.h"

#include <algorithm>

namespace kestrel {
namespace {

constexpr size_t kEntriesPerRead = 128;
constexpr size_t kMostEntries = 65536;

}  // namespace

std::optional<FatDirectory> FatDirectory::load(FatDisk& disk, Cluster first_cluster) {
    std::optional<Chain> clusters = disk.chain(first_cluster);
    if (!clusters) return std::nullopt;
    FatDirectory directory(disk, std::move(*clusters));
    if (!directory.read_entries()) return std::nullopt;
    return directory;
}

// Loads one directory for each name, starting at the root; an empty path returns the root itself.
std::optional<FatDirectory> FatDirectory::walk_to(FatDisk& disk, NamePath path) {
    std::optional<FatDirectory> directory = load(disk, kRoot);
    for (const FatName& name : path) {
        if (!directory) break;
        const std::optional<size_t> slot = directory->find(name);
        if (!slot || !directory->entries_[*slot].is_directory()) {
            disk.fail(DosError::PathNotFound);
            return std::nullopt;
        }
        directory = load(disk, directory->entries_[*slot].first_cluster);
    }
    return directory;
}

size_t FatDirectory::entries_per_cluster() const {
    // The fixed root counts as a single large cluster, so the same slot arithmetic serves both
    // kinds.
    return clusters_.empty() ? disk_->layout().root_entries
                             : disk_->layout().cluster_bytes / sizeof(FatDirEntry);
}

size_t FatDirectory::capacity() const {
    return std::min(kMostEntries, entries_per_cluster() * std::max<size_t>(clusters_.size(), 1));
}

uint64_t FatDirectory::offset_of(size_t slot) const {
    const uint64_t start = clusters_.empty() ? disk_->layout().root_offset
                                             : disk_->offset_of(clusters_[slot / entries_per_cluster()]);
    // With 64 entries of 32 bytes in a cluster, slot 70 is entry 6 of the second cluster, 192
    // bytes in.
    return start + slot % entries_per_cluster() * sizeof(FatDirEntry);
}

bool FatDirectory::read_entries() {
    while (entries_.size() < capacity()) {
        const size_t first = entries_.size();
        // A read stops at the end of a cluster, since the next one may lie elsewhere on the disk.
        const size_t count = std::min(kEntriesPerRead, entries_per_cluster() - first % entries_per_cluster());
        entries_.resize(first + count);
        const ByteSpan bytes(reinterpret_cast<uint8_t*>(&entries_[first]), count * sizeof(FatDirEntry));
        if (!disk_->read(offset_of(first), bytes)) return false;
        const auto end = std::find_if(entries_.begin() + first, entries_.end(),
                                      [](const FatDirEntry& entry) { return entry.is_end(); });
        if (end != entries_.end()) {
            // What follows the end mark is not part of the directory, and add relies on the list
            // ending here.
            entries_.erase(end, entries_.end());
            break;
        }
    }
    return true;
}

bool FatDirectory::holds_file(size_t slot) const {
    return entries_[slot].is_in_use() && entries_[slot].name[0] != '.';
}

std::optional<size_t> FatDirectory::find(const FatName& name) const {
    for (size_t slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].name == name && holds_file(slot)) return slot;
    }
    return std::nullopt;
}

bool FatDirectory::grow() {
    // The fixed root has no chain to extend.
    if (clusters_.empty() || capacity() == kMostEntries) return disk_->fail(DosError::DirectoryFull);
    const std::optional<Chain> added = disk_->find_free(1);
    // The cluster is erased before it is linked, so that its old contents are not read as entries.
    // If a step fails, the list in memory is unchanged.
    if (!added || !disk_->erase(disk_->offset_of(added->front()), disk_->layout().cluster_bytes) ||
        !disk_->link(*added, clusters_.back())) {
        return false;
    }
    clusters_.push_back(added->front());
    return true;
}

std::optional<size_t> FatDirectory::add(const FatDirEntry& entry) {
    size_t slot = 0;
    while (slot < entries_.size() && !entries_[slot].is_free()) ++slot;
    // No free slot before the capacity means that there is no end mark either, so the directory is
    // full and needs another cluster.
    if (slot == capacity() && !grow()) return std::nullopt;
    // The slots after the end mark count as free whatever they hold, as another system may have left them.
    // Taking the mark's place moves the mark on first, so that none of them comes back to life.
    const bool takes_end_mark = slot == entries_.size() && slot + 1 < capacity();
    // With 10 entries and room for 64, slot 11 becomes the end mark before slot 10 is filled. If
    // the second write fails, slot 10 still ends the directory.
    if (takes_end_mark && !disk_->write(offset_of(slot + 1), bytes_of(FatDirEntry{}))) return std::nullopt;
    if (!store(slot, entry)) return std::nullopt;
    return slot;
}

bool FatDirectory::store(size_t slot, const FatDirEntry& entry) {
    // The disk comes first, so a failed write leaves memory as it was. The slot may be at most one
    // past the last entry, which appends.
    if (!disk_->write(offset_of(slot), bytes_of(entry))) return false;
    if (slot == entries_.size()) entries_.emplace_back();
    entries_[slot] = entry;
    return true;
}

bool FatDirectory::erase(size_t slot) {
    FatDirEntry entry = entries_[slot];
    entry.name[0] = FatDirEntry::kDeletedMark;
    // The parts of a long name go first; if one cannot be erased, the entry itself stays.
    return (!holds_file(slot) || erase_long_name(slot)) && store(slot, entry);
}

bool FatDirectory::erase_long_name(size_t slot) {
    // Parts of a long name lie directly before their entry. For an entry in slot 5 with parts in 3
    // and 4, this erases 4, then 3, and stops at 2.
    while (slot-- > 0 && !entries_[slot].is_free() && entries_[slot].attributes == FatDirEntry::kLongName) {
        if (!erase(slot)) return false;
    }
    return true;
}

FatDirEntry fat_new_entry(const FatName& name, uint8_t attributes, Cluster first_cluster) {
    return {.name = name, .attributes = attributes, .stamp = dos_now(), .first_cluster = first_cluster};
}

bool fat_may_change(const FatDisk& disk, const FatDirectory& directory, size_t slot) {
    if ((directory.entries()[slot].attributes & (FatDirEntry::kDirectory | FatDirEntry::kReadOnly)) != 0) {
        return disk.fail(DosError::AccessDenied);
    }
    // Files in use are known by the position of their entry on the disk, which is the same for
    // every loaded copy of the directory.
    return !disk.entries_in_use.contains(directory.offset_of(slot)) || disk.fail(DosError::FileInUse);
}

bool fat_install(FatDisk& disk, FatDirectory& directory, const FatDirEntry& entry) {
    const std::optional<size_t> slot = directory.find(entry.name);
    if (!slot) return directory.add(entry).has_value();
    if (!fat_may_change(disk, directory, *slot)) return false;
    // The old chain must be read while the entry still names it. Its clusters are released only
    // after the new entry is stored; the other way round, an interruption would leave an entry
    // that points to freed clusters.
    const std::optional<Chain> old_clusters = disk.chain(directory.entries()[*slot].first_cluster);
    if (!old_clusters || !directory.store(*slot, entry)) return false;
    // The new file is in place whatever happens now; the next start-up check frees what this cannot.
    disk.release(*old_clusters);
    return true;
}

}  // namespace kestrel
