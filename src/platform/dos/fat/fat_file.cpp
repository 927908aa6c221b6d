/*
 * Opens a file of a FAT16 volume by its path and turns reads and writes at byte positions into
 * transfers on the clusters of its chain. An open file keeps its directory entry and its whole
 * chain in memory. A write changes data and FAT at once, but the new size and first cluster reach
 * the directory only through record, shorten or commit. A file either works on an entry that
 * exists, marked as in use while it is open for writing, or builds a separate chain that commit
 * enters in the directory.
 */
#include "platform/dos/fat/fat_file.h"

#include <utility>

#include "platform/dos/fat/fat_directory.h"

namespace kestrel {
namespace {

// Two members tell the states apart. entry_offset_ is set only while an existing entry is open for
// writing, and replaces_ holds a path only until a replacement is committed. A file opened for
// reading has neither.
class FatFile final : public StoredFile {
public:
    // A file that is in its directory, at `entry_offset`.
    FatFile(std::shared_ptr<FatDisk> disk, const FatDirEntry& entry, Chain clusters, uint64_t entry_offset,
            bool writable)
        : disk_(std::move(disk)), entry_(entry), clusters_(std::move(clusters)) {
        // A reader leaves entry_offset_ empty, so its destructor cannot take away the mark of a
        // writer of the same entry.
        if (!writable) return;
        entry_offset_ = entry_offset;
        disk_->entries_in_use.insert(entry_offset);
    }

    // A replacement: a chain that no entry names until it is committed.
    FatFile(std::shared_ptr<FatDisk> disk, NamePath path)
        : disk_(std::move(disk)),
          entry_(fat_new_entry(path.back(), FatDirEntry::kArchive)),
          replaces_(path.begin(), path.end()) {}

    ~FatFile() override {
        if (entry_offset_) disk_->entries_in_use.erase(*entry_offset_);
        // No entry names an uncommitted chain, so without this its clusters would stay taken in
        // the FAT.
        if (!replaces_.empty()) disk_->release(clusters_);
    }

    uint32_t size() const override { return entry_.size; }

    bool read(uint32_t position, ByteSpan buffer) override {
        return for_each_extent(position, buffer,
                               [&](uint64_t offset, ByteSpan piece) { return disk_->read(offset, piece); });
    }

    bool write(uint32_t position, ByteView bytes) override {
        const uint32_t new_size = std::max<uint32_t>(entry_.size, position + bytes.size());
        const size_t had = clusters_.size();
        const Cluster tail = had == 0 ? 0 : clusters_.back();
        // With clusters of 2048 bytes, adding 2000 bytes to a file of 3000 makes 5000 bytes, so 2
        // clusters become 3. The maximum keeps a chain that is already longer than the size needs.
        const size_t needed = std::max<size_t>(had, disk_->clusters_for(new_size));
        const std::optional<Chain> added = disk_->find_free(needed - had, tail);
        if (!added) return false;

        clusters_.insert(clusters_.end(), added->begin(), added->end());
        const auto write_piece = [&](uint64_t offset, ByteView piece) { return disk_->write(offset, piece); };
        // Data goes out before the FAT is changed. If a transfer fails, the new clusters are still
        // free on the disk and only the chain in memory has to be cut back.
        if (!for_each_extent(position, bytes, write_piece) || !disk_->link(*added, tail)) {
            clusters_.resize(had);
            return false;
        }
        entry_.size = new_size;
        if (!clusters_.empty()) entry_.first_cluster = clusters_.front();
        return true;
    }

    bool shorten(uint32_t size) override {
        const size_t kept = disk_->clusters_for(size);
        const FatDirEntry before = entry_;
        entry_.size = size;
        if (kept == 0) entry_.first_cluster = 0;
        // The entry is written before the chain is cut. A stop in between leaves clusters taken
        // that the file no longer needs, while the opposite order could leave an entry that points
        // at freed ones.
        if (!record(dos_now())) {
            // This also brings back the old stamp, which record has already replaced in memory.
            entry_ = before;
            return false;
        }
        if (kept == clusters_.size()) return true;
        const Chain dropped(clusters_.begin() + kept, clusters_.end());
        clusters_.resize(kept);
        // The last kept cluster becomes the end first, so that the file's chain never runs on into
        // released clusters.
        return (kept == 0 || disk_->end_chain_at(clusters_.back())) && disk_->release(dropped);
    }

    bool record(DosStamp stamp) override {
        entry_.stamp = stamp;
        // Without an entry offset this succeeds and writes nothing, which lets shorten work on a
        // replacement as well.
        return !entry_offset_ || disk_->write(*entry_offset_, bytes_of(entry_));
    }

    bool commit(DosStamp stamp) override {
        entry_.stamp = stamp;
        std::optional<FatDirectory> directory = FatDirectory::walk_to(*disk_, parent_of(replaces_));
        if (!directory || !fat_install(*disk_, *directory, entry_)) return false;
        // The directory entry now holds the chain, and an empty path keeps the destructor from
        // releasing it.
        replaces_.clear();
        return true;
    }

private:
    // Splits a transfer into the pieces that lie together on the disk.
    template <typename Span, typename Transfer>
    bool for_each_extent(uint64_t position, Span bytes, Transfer transfer) const {
        // The range must lie within the chain, so write extends clusters_ before it calls this.
        // Example with 2048-byte clusters: 5000 bytes at position 3000 begin 952 bytes into the
        // second cluster and touch three. If those are 7, 8 and 12, the first piece is 2 * 2048 -
        // 952 = 3144 bytes, and the other 1856 go to cluster 12.
        const uint64_t cluster_bytes = disk_->layout().cluster_bytes;
        while (!bytes.empty()) {
            const uint64_t lead = position % cluster_bytes;
            const auto touched = std::span(clusters_).subspan(position / cluster_bytes,
                                                              disk_->clusters_for(lead + bytes.size()));
            const size_t size = std::min<uint64_t>(bytes.size(), leading_run(touched) * cluster_bytes - lead);
            if (!transfer(disk_->offset_of(touched.front()) + lead, bytes.first(size))) return false;
            bytes = bytes.subspan(size);
            position += size;
        }
        return true;
    }

    std::shared_ptr<FatDisk> disk_;
    FatDirEntry entry_;
    Chain clusters_;
    std::optional<uint64_t> entry_offset_;
    std::vector<FatName> replaces_;
};

std::unique_ptr<StoredFile> open_entry(std::shared_ptr<FatDisk> disk, const FatDirectory& directory,
                                       size_t slot, OpenMode mode) {
    const FatDirEntry& entry = directory.entries()[slot];
    std::optional<Chain> clusters = disk->chain(entry.first_cluster);
    if (!clusters) return nullptr;
    // A chain longer than the size needs is accepted. A shorter one is refused, because
    // for_each_extent would run past its end.
    if (entry.is_directory() || clusters->size() < disk->clusters_for(entry.size)) {
        disk->fail(entry.is_directory() ? DosError::AccessDenied : DosError::Damaged);
        return nullptr;
    }
    auto file = std::make_unique<FatFile>(std::move(disk), entry, std::move(*clusters),
                                          directory.offset_of(slot), mode != OpenMode::Read);
    if (mode == OpenMode::Create && file->size() > 0 && !file->shorten(0)) return nullptr;
    return file;
}

}  // namespace

std::unique_ptr<StoredFile> fat_open_file(std::shared_ptr<FatDisk> disk, NamePath path, OpenMode mode) {
    std::optional<FatDirectory> directory = FatDirectory::walk_to(*disk, parent_of(path));
    if (!directory) return nullptr;
    std::optional<size_t> slot = directory->find(path.back());
    if (slot && mode != OpenMode::Read && !fat_may_change(*disk, *directory, *slot)) return nullptr;
    // Nothing is written yet: the old file stays as it is until commit. The checks above only let
    // a hopeless replacement fail early.
    if (mode == OpenMode::Replace) return std::make_unique<FatFile>(std::move(disk), path);

    if (!slot && (mode == OpenMode::Read || mode == OpenMode::Update)) {
        disk->fail(DosError::FileNotFound);
        return nullptr;
    }
    if (!slot) slot = directory->add(fat_new_entry(path.back(), FatDirEntry::kArchive));
    return slot ? open_entry(std::move(disk), *directory, *slot, mode) : nullptr;
}

}  // namespace kestrel
