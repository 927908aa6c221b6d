/*
 * Serves a host folder as a DOS volume. An operation first turns its DOS path into a host path by
 * listing folders from the root down, matching one name per level, and then makes the host call on
 * the result. Listings are not cached, so changes made on the host show at the next call, at the
 * price of a fresh listing per level. Lookups report their own errors, and checked() reports those
 * of the host calls.
 */
#include "platform/dos/host/folder_volume.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "base/text.h"
#include "platform/dos/failure.h"
#include "platform/dos/host/folder_file.h"
#include "platform/dos/host/folder_names.h"
#include "platform/dos/host/host_file.h"

namespace kestrel {
namespace {

class FolderVolume final : public Volume {
public:
    FolderVolume(char drive, std::string root) : drive_(drive), root_(std::move(root)) {}

    std::unique_ptr<StoredFile> open(NamePath path, OpenMode mode) override {
        // The other modes may create the file, so for them a missing name is no error as long as
        // its folder exists.
        const bool must_exist = mode == OpenMode::Read || mode == OpenMode::Update;
        const std::optional<Target> target = must_exist ? existing(path) : target_of(path);
        if (!target) return nullptr;
        if (target->is_directory) {
            dos_fail(DosError::AccessDenied);
            return nullptr;
        }
        return open_folder_file(drive_, target->host_path, mode);
    }

    std::optional<std::vector<ListedFile>> list(NamePath directory) override {
        const std::optional<Folder> folder = folder_at(directory);
        if (!folder) return std::nullopt;
        std::vector<ListedFile> files;
        for (const FolderEntry& entry : folder->entries) files.push_back(entry.file);
        return files;
    }

    bool make_directory(NamePath path) override {
        constexpr mode_t kOpenToAll = 0777;
        const std::optional<Target> target = target_of(path);
        // A name already in use is not tested for here; mkdir fails on it and checked() reports
        // that.
        return target && checked(mkdir(target->host_path.c_str(), kOpenToAll) == 0);
    }

    bool remove_directory(NamePath path) override {
        const std::optional<Target> target = existing(path);
        // rmdir insists on a truly empty folder. One that lists as empty may still hold hidden
        // files or links, and is then refused.
        return target && checked(rmdir(target->host_path.c_str()) == 0);
    }

    bool remove(NamePath path) override {
        const std::optional<Target> target = existing(path);
        return target && checked(unlink(target->host_path.c_str()) == 0);
    }

    bool rename(NamePath from, NamePath to, ExistingTarget taken) override {
        const std::optional<Target> source = existing(from);
        // The target is looked up only once the source is found, so a missing source is the error
        // reported.
        const std::optional<Target> target = source ? target_of(to) : std::nullopt;
        if (!target) return false;
        if (target->exists && taken == ExistingTarget::Refuse) return dos_fail(DosError::AlreadyExists);
        // The host's rename replaces an existing file in one step, so there is no moment without a
        // file of that name.
        return checked(std::rename(source->host_path.c_str(), target->host_path.c_str()) == 0);
    }

    bool set_stamp(NamePath path, DosStamp stamp) override {
        const std::optional<Target> target = existing(path);
        return target && checked(set_host_stamp(target->host_path, stamp));
    }

    uint64_t free_bytes() override {
        struct statvfs status {};
        if (statvfs(root_.c_str(), &status) != 0) return 0;
        // Counts the blocks open to ordinary users and caps the sum at 2147483647, so 10 GiB free
        // shows as just under 2 GiB.
        return std::min<uint64_t>(uint64_t{status.f_bavail} * status.f_frsize, INT32_MAX);
    }

private:
    struct Folder {
        std::string host_path;
        std::vector<FolderEntry> entries;
    };

    // What a name stands for, or where a new file of that name would go.
    struct Target {
        std::string host_path;
        bool exists = false;
        bool is_directory = false;
    };

    bool checked(bool succeeded) const {
        return succeeded || dos_fail(dos_error_from_host(DosError::WriteFault), drive_);
    }

    // Calls target_of, which calls back here for the parent, until the empty path ends the
    // recursion at the root. The level that fails sets the error, and those above it just pass the
    // failure on.
    std::optional<Folder> folder_at(NamePath path) const {
        // The root is taken to be a directory without a test; if it cannot be listed, the drive
        // counts as not ready.
        const std::optional<Target> target = path.empty() ? Target{root_, true, true} : target_of(path);
        if (!target) return std::nullopt;
        // A missing name or a plain file in the middle of a path has is_directory false and so
        // ends as PathNotFound.
        auto entries = target->is_directory ? list_host_folder(target->host_path) : std::nullopt;
        if (entries) return Folder{target->host_path, std::move(*entries)};
        dos_fail(path.empty() ? DosError::NotReady : DosError::PathNotFound, drive_);
        return std::nullopt;
    }

    // Needs at least one name in the path. An existing entry keeps its host spelling, so
    // LONGNA~1.TXT leads back to the long name. A new one is put in lower case: REEL001.AVS would
    // become reel001.avs.
    std::optional<Target> target_of(NamePath path) const {
        const std::optional<Folder> folder = folder_at(parent_of(path));
        if (!folder) return std::nullopt;
        for (const FolderEntry& entry : folder->entries) {
            if (entry.file.name == path.back()) return Target{entry.host_path, true, entry.file.is_directory};
        }
        return Target{folder->host_path + '/' + to_lower(fat_name_text(path.back()))};
    }

    std::optional<Target> existing(NamePath path) const {
        std::optional<Target> target = target_of(path);
        // A lookup that failed has set its error already; FileNotFound is for a name missing from
        // a folder that could be listed.
        if (!target || target->exists) return target;
        dos_fail(DosError::FileNotFound);
        return std::nullopt;
    }

    char drive_;
    std::string root_;
};

}  // namespace

std::shared_ptr<Volume> make_folder_volume(char drive, std::string folder) {
    // The folder is not examined here, so a bad one shows up at the first lookup.
    return std::make_shared<FolderVolume>(drive, std::move(folder));
}

}  // namespace kestrel
