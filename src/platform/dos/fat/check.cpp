// The start-up check. An interrupted write can leave four things behind: clusters that no file names, a
// chain that runs on beyond its file's size, the old entry of a moved file, and FAT copies that differ.
// Those are mended. Anything else is damage, and then nothing is written: freeing the "lost" clusters of a
// damaged directory would destroy what a repair tool could still save.
#include <map>

#include "platform/dos/drives.h"
#include "platform/dos/fat/fat_directory.h"
#include "platform/dos/setup.h"

namespace kestrel {
namespace {

// Works in three steps: gather walks the directories and claims their clusters, claim_files claims
// those of the files, and mend writes. mend may run only after both walks are complete, because it
// frees the clusters that nobody claimed; after half a walk, those would include clusters of live
// files.
class Checker {
public:
    explicit Checker(FatDisk& disk) : disk_(disk), owned_(disk.layout().cluster_end) {}

    VolumeCheck run() {
        if (gather() && claim_files()) mend();
        return result_;
    }

private:
    struct Item {
        std::string path;
        uint64_t entry_offset = 0;
        FatDirEntry entry{};
        bool changed = false;
    };

    bool damaged(const Item& item, const char* what) {
        result_.damage = (item.path.empty() ? "the root directory" : item.path) + ' ' + what;
        return false;
    }

    // Each cluster may have one owner. The number is checked first, as it is the index into
    // owned_.
    bool claim(const Item& item, uint16_t cluster) {
        if (!disk_.is_cluster(cluster)) return damaged(item, "has a broken cluster chain");
        if (owned_[cluster]) return damaged(item, "has a cluster chain that loops or runs into another");
        owned_[cluster] = true;
        return true;
    }

    bool gather() {
        // The one default item is the root directory, with an empty path and first cluster 0.
        std::vector<Item> pending(1);
        while (!pending.empty()) {
            const Item item = std::move(pending.back());
            pending.pop_back();
            const auto directory = FatDirectory::load(disk_, item.entry.first_cluster);
            // A directory without clusters is the fixed root. A subdirectory that claims to have
            // none would lead back there, and as the root claims nothing, the walk would not end.
            if (!directory || (directory->clusters().empty() && !item.path.empty())) {
                return damaged(item, "cannot be read");
            }
            // Claiming before going deeper also stops a directory that contains itself or a
            // parent: its clusters are already taken the second time.
            for (const Cluster cluster : directory->clusters()) {
                if (!claim(item, cluster)) return false;
            }
            for (size_t slot = 0; slot < directory->entries().size(); ++slot) {
                // This skips "." and ".." too, which would otherwise claim the same directories
                // again and pass for damage.
                if (!directory->holds_file(slot)) continue;
                const FatDirEntry& entry = directory->entries()[slot];
                (entry.is_directory() ? pending : files_)
                    .push_back({short_path(item.path, entry), directory->offset_of(slot), entry});
            }
        }
        return true;
    }

    // Only for messages, so the front of a very deep path may go.
    static std::string short_path(const std::string& parent, const FatDirEntry& entry) {
        constexpr size_t kLongestPath = 64;
        return (parent.size() > kLongestPath ? "..." : parent) + '\\' + fat_name_text(entry.name);
    }

    bool claim_files() {
        std::map<Cluster, int> names_of_chain;
        for (const Item& file : files_) ++names_of_chain[file.entry.first_cluster];
        for (Item& file : files_) {
            if ((file.entry.flags & FatDirEntry::kMoving) != 0) {
                file.entry.flags &= ~FatDirEntry::kMoving;
                file.changed = true;
                // If the old and new entry of a moved file both start at cluster 40, the count is
                // 2: the marked entry is deleted and the other claims the chain. If the marked
                // entry is the last one, it keeps the file and just loses the mark. Cluster 0 is
                // left out because empty files share it.
                if (file.entry.first_cluster != 0 && names_of_chain[file.entry.first_cluster]-- > 1) {
                    file.entry.name[0] = FatDirEntry::kDeletedMark;
                    continue;
                }
            }
            if (!claim_chain(file)) return false;
        }
        return true;
    }

    bool claim_chain(Item& file) {
        uint16_t cluster = file.entry.first_cluster;
        const uint32_t count = disk_.clusters_for(file.entry.size);
        if (count == 0 && cluster != 0) return damaged(file, "is empty but has clusters");
        // The size decides how far the chain is followed. A file of 5000 bytes in clusters of 2048
        // needs 3: an earlier end fails in claim, while a third cluster that links onward is
        // noted, to be cut there.
        for (uint32_t taken = 1; taken <= count; ++taken) {
            if (!claim(file, cluster)) return false;
            const uint16_t next = disk_.fat_entry(cluster);
            if (taken == count && next < kFatEndMin) overlong_at_.push_back(cluster);
            cluster = next;
        }
        return true;
    }

    std::vector<LeU16> mended_fat() const {
        std::vector<LeU16> fat(owned_.size());
        for (size_t cluster = 0; cluster < fat.size(); ++cluster) {
            const uint16_t entry = disk_.fat_entry(cluster);
            // Entries start as zero, which means free. The reserved first entries, owned clusters
            // and bad marks are kept; freeing a bad cluster would let it be used again.
            if (cluster < kFatFirstCluster || owned_[cluster] || entry == kFatBad) fat[cluster] = entry;
        }
        // This must follow the copying, which has just brought the overlong links back.
        for (const Cluster cluster : overlong_at_) fat[cluster] = kFatEnd;
        return fat;
    }

    void mend() {
        for (const Item& file : files_) {
            if (file.changed) write(file.entry_offset, bytes_of(file.entry));
        }
        const std::vector<LeU16> fat = mended_fat();
        const ByteView wanted(reinterpret_cast<const uint8_t*>(fat.data()), fat.size() * sizeof(LeU16));
        Bytes stored(wanted.size());
        for (uint64_t copy = 0; copy < disk_.layout().fat_count; ++copy) {
            const uint64_t offset = disk_.layout().fat_offset + copy * disk_.layout().fat_bytes;
            // A copy is written only if it differs or cannot be read, so a disk in order is not
            // written to and reports no repairs.
            if (!disk_.read(offset, stored) || !std::equal(stored.begin(), stored.end(), wanted.begin())) {
                write(offset, wanted);
            }
        }
    }

    void write(uint64_t offset, ByteView bytes) {
        // Counts writes, one for each entry or FAT copy, whether or not they succeed; it is not a
        // number of clusters.
        ++result_.repairs;
        if (!disk_.write(offset, bytes)) result_.damage = "it cannot be written";
    }

    FatDisk& disk_;
    std::vector<uint8_t> owned_;
    std::vector<Item> files_;
    Chain overlong_at_;
    VolumeCheck result_;
};

}  // namespace

VolumeCheck dos_check_drive(char drive) {
    // Drops the cached drive so that the check reads the image afresh.
    drives_forget();
    if (const std::shared_ptr<FatDisk> disk = drive_disk(drive)) return Checker(*disk).run();
    return {.damage = dos_last_error() == DosError::Damaged ? "it is cut short, or is no FAT16 disk image"
                                                            : "it cannot be opened for reading and writing"};
}

}  // namespace kestrel
