/*
 * Carries out the calls on a FAT16 volume that work by path: listing, making, removing, renaming
 * and stamping, while opening a file is passed on to fat_open_file. Each call loads the
 * directories it needs anew and drops them at the end, so the shared disk is the only state kept
 * between calls. Calls that change an existing entry first locate it as a directory and a slot,
 * then store or erase that slot. Clusters are linked before an entry names them and released only
 * after it is gone.
 */
#include "platform/dos/fat/fat_volume.h"

#include <utility>

#include "platform/dos/fat/fat_directory.h"
#include "platform/dos/fat/fat_file.h"

namespace kestrel {
namespace {

FatDirEntry dot_entry(std::string_view dots, Cluster cluster) {
    FatName name;
    set_field_text(name, dots, ' ');
    return fat_new_entry(name, FatDirEntry::kDirectory, cluster);
}

class FatVolume final : public Volume {
public:
    explicit FatVolume(std::shared_ptr<FatDisk> disk) : disk_(std::move(disk)) {}

    std::unique_ptr<StoredFile> open(NamePath path, OpenMode mode) override {
        return fat_open_file(disk_, path, mode);
    }

    std::optional<std::vector<ListedFile>> list(NamePath path) override {
        const std::optional<FatDirectory> directory = FatDirectory::walk_to(*disk_, path);
        if (!directory) return std::nullopt;
        std::vector<ListedFile> files;
        for (size_t slot = 0; slot < directory->entries().size(); ++slot) {
            // This leaves out "." and "..", so a directory with nothing else in it gives an empty
            // list, which remove_directory relies on.
            if (!directory->holds_file(slot)) continue;
            const FatDirEntry& entry = directory->entries()[slot];
            files.push_back({entry.name, entry.size, entry.stamp, entry.is_directory()});
        }
        return files;
    }

    bool make_directory(NamePath path) override {
        std::optional<FatDirectory> parent = FatDirectory::walk_to(*disk_, parent_of(path));
        if (!parent) return false;
        if (parent->find(path.back())) return disk_->fail(DosError::AlreadyExists);
        const std::optional<Chain> clusters = disk_->find_free(1);
        if (!clusters) return false;

        const Cluster first = clusters->front();
        // For a parent that is the root, first_cluster() gives 0, and that is what ".." then
        // holds.
        const std::array dots = {dot_entry(".", first), dot_entry("..", parent->first_cluster())};
        // The cluster is cleared first, since old data after the two dot entries would be read as
        // further entries. Until link succeeds the FAT still has the cluster free, so a failure up
        // to there leaves nothing to undo here.
        if (!disk_->erase(disk_->offset_of(first), disk_->layout().cluster_bytes) ||
            !disk_->write(disk_->offset_of(first), bytes_of(dots)) || !disk_->link(*clusters)) {
            return false;
        }
        // Only this step makes the directory visible. If it fails, the cluster is already linked
        // and has to be released.
        if (parent->add(fat_new_entry(path.back(), FatDirEntry::kDirectory, first))) return true;
        disk_->release(*clusters);
        return false;
    }

    bool remove_directory(NamePath path) override {
        const std::optional<std::vector<ListedFile>> contents = list(path);
        if (!contents) return false;
        if (!contents->empty()) return disk_->fail(DosError::DirectoryNotEmpty);
        // fat_may_change is not asked here, as it accepts files only; the empty listing is the
        // condition instead.
        std::optional<Found> found = find(path);
        return found && erase(*found);
    }

    bool remove(NamePath path) override {
        std::optional<Found> found = find(path);
        return found && fat_may_change(*disk_, found->directory, found->slot) && erase(*found);
    }

    bool rename(NamePath from, NamePath to, ExistingTarget existing) override {
        std::optional<Found> source = find(from);
        if (!source) return false;
        std::optional<FatDirectory> target = FatDirectory::walk_to(*disk_, parent_of(to));
        if (!target) return false;
        const bool is_taken = target->find(to.back()).has_value();
        if (is_taken && existing == ExistingTarget::Refuse) return disk_->fail(DosError::AlreadyExists);
        // Directories are compared by their first cluster, which is 0 for the root. A new name
        // that is taken needs the longer way through move, even within one directory, because the
        // old holder of the name must go.
        const bool in_place = !is_taken && target->first_cluster() == source->directory.first_cluster();
        // A directory may only change its name where it is. Elsewhere its ".." would still point
        // to the old parent, so that case falls to fat_may_change, which turns directories down.
        const bool renames_directory = in_place && source->entry().is_directory();
        if (!renames_directory && !fat_may_change(*disk_, source->directory, source->slot)) return false;

        FatDirEntry renamed = source->entry();
        renamed.name = to.back();
        renamed.flags = 0;
        if (!in_place) return move(*source, *target, renamed);
        // The long name goes first. If the second write then fails, the entry keeps its old short
        // name and can still be found.
        return source->directory.erase_long_name(source->slot) &&
               source->directory.store(source->slot, renamed);
    }

    bool set_stamp(NamePath path, DosStamp stamp) override {
        std::optional<Found> found = find(path);
        if (!found) return false;
        FatDirEntry entry = found->entry();
        entry.stamp = stamp;
        return found->directory.store(found->slot, entry);
    }

    uint64_t free_bytes() override {
        // free_clusters() takes the lower of what the FAT has free and what the host has room for,
        // so this can shrink while the volume itself is unchanged.
        return uint64_t{disk_->free_clusters()} * disk_->layout().cluster_bytes;
    }

private:
    // The slot is an index into this loaded copy of the directory, so the two are kept together.
    struct Found {
        FatDirectory directory;
        size_t slot;

        FatDirEntry entry() const { return directory.entries()[slot]; }
    };

    std::optional<Found> find(NamePath path) {
        std::optional<FatDirectory> directory = FatDirectory::walk_to(*disk_, parent_of(path));
        if (!directory) return std::nullopt;
        if (const auto slot = directory->find(path.back())) return Found{std::move(*directory), *slot};
        disk_->fail(DosError::FileNotFound);
        return std::nullopt;
    }

    bool erase(Found& found) {
        // The chain is read while the entry still names its start. If it is damaged, the call
        // fails with the entry untouched.
        const std::optional<Chain> clusters = disk_->chain(found.entry().first_cluster);
        if (!clusters || !found.directory.erase(found.slot)) return false;
        disk_->release(*clusters);  // or the next start-up check does
        return true;
    }

    // For a moment two entries name the file. The mark tells the start-up check which of them is to go.
    bool move(Found& source, FatDirectory& target, const FatDirEntry& renamed) {
        // Both entries name the same chain during the move, so at the end only the old slot is
        // erased. The erase(Found&) above would also release the clusters that the new entry
        // needs.
        const FatDirEntry original = source.entry();
        FatDirEntry marked = original;
        marked.flags |= FatDirEntry::kMoving;
        if (!source.directory.store(source.slot, marked)) return false;
        if (!fat_install(*disk_, target, renamed)) {
            // The new name was not entered, so the mark is taken off and the file stays under its
            // old name.
            source.directory.store(source.slot, original);
            return false;
        }
        // Removing a leftover old name would free the new one's clusters, so this write gets a second try.
        return source.directory.erase(source.slot) || source.directory.erase(source.slot);
    }

    std::shared_ptr<FatDisk> disk_;
};

}  // namespace

std::shared_ptr<Volume> make_fat_volume(std::shared_ptr<FatDisk> disk) {
    return std::make_shared<FatVolume>(std::move(disk));
}

}  // namespace kestrel
