/*
 * Carries out the DOS calls on names: resolve_path or locate turns a path into a drive and a list
 * of FAT names, and that drive's Volume does the work. A call that fails says so in its result and
 * leaves the reason for dos_last_error. Lookups read the whole listing, match it and return
 * copies, so a running search walks a snapshot that later changes to the directory do not disturb.
 */
#include "platform/dos/directory.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/drives.h"
#include "platform/dos/failure.h"
#include "platform/dos/fat/fat_disk.h"
#include "platform/dos/names.h"
#include "platform/dos/path.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct RunningSearch {
    std::vector<FoundFile> found;
    size_t next = 0;
};

std::vector<FoundFile> find_in(const Place& directory, const FatName& pattern, FindKind kind) {
    const std::shared_ptr<Volume> volume = drive_volume(directory.drive);
    const auto listing = volume ? volume->list(directory.names) : std::nullopt;
    if (!listing) return {};
    std::vector<FoundFile> found;
    for (const ListedFile& file : *listing) {
        if (!pattern_matches(pattern, file.name) || (file.is_directory && kind == FindKind::Files)) continue;
        found.push_back({fat_name_text(file.name), file.size, file.stamp, file.is_directory});
    }
    // No match is a failure too, so that an empty vector has a reason behind it. A listing that
    // could not be read has returned earlier and keeps its own reason.
    if (found.empty()) dos_fail(DosError::FileNotFound);
    return found;
}

bool move_file(std::string_view from, std::string_view to, ExistingTarget existing) {
    if (device_named(to)) return dos_fail(DosError::InvalidName);
    const std::optional<Location> source = locate(from);
    // The target is looked at only after the source was found, so the last error is about the
    // first path that failed.
    const std::optional<Location> target = source ? locate(to) : std::nullopt;
    if (!target) return false;
    if (source->place.drive != target->place.drive) return dos_fail(DosError::NotSameDrive);
    // Both paths can name one entry, as "JOB.DBF" and ".\JOB.DBF" do. If it exists, Replace
    // succeeds without touching the disk and Refuse reports AlreadyExists; if not, rename below
    // has to deal with the missing source.
    if (source->place == target->place && dos_file_info(from)) {
        return existing == ExistingTarget::Replace || dos_fail(DosError::AlreadyExists);
    }
    return source->volume->rename(source->place.names, target->place.names, existing);
}

}  // namespace

std::optional<uint64_t> dos_free_bytes(char drive) {
    const std::shared_ptr<Volume> volume = drive_volume(drive);
    if (!volume) return std::nullopt;
    return volume->free_bytes();
}

uint64_t dos_host_room(char drive) {
    const std::shared_ptr<FatDisk> disk = drive_disk(drive);
    // A drive that cannot be opened also answers UINT64_MAX, with the last error set by
    // drive_disk.
    return disk ? uint64_t{disk->host_room_in_clusters()} * disk->layout().cluster_bytes : UINT64_MAX;
}

std::string sys_current_dir() {
    return dos_current_dir(dos_current_drive());
}

std::string dos_current_dir(char drive) {
    return current_place(drive).text();
}

bool dos_change_dir(std::string_view path) {
    const std::optional<Place> place = resolve_path(path);
    const std::shared_ptr<Volume> volume = place ? drive_volume(place->drive) : nullptr;
    // Listing the directory is the test that it exists; the current place changes only after that.
    return volume && volume->list(place->names) && set_current_place(*place);
}

bool dos_make_dir(std::string_view path) {
    if (device_named(path)) return dos_fail(DosError::InvalidName);
    const std::optional<Location> location = locate(path);
    return location && location->volume->make_directory(location->place.names);
}

bool dos_remove_dir(std::string_view path) {
    const std::optional<Location> location = locate(path);
    if (!location) return false;
    const Place& place = location->place;
    const bool is_current = place == current_place(place.drive);
    // The current directory of the current drive is refused. On another drive it may go, and that
    // drive then falls back to its root.
    if (is_current && place.drive == dos_current_drive()) return dos_fail(DosError::AccessDenied);
    if (!location->volume->remove_directory(place.names)) return false;
    // Another drive's current directory must not keep a job from being removed.
    return !is_current || set_current_place({place.drive, {}});
}

bool dos_set_file_stamp(std::string_view path, DosStamp stamp) {
    const std::optional<Location> location = locate(path);
    return location && location->volume->set_stamp(location->place.names, stamp);
}

std::vector<FoundFile> dos_find(std::string_view pattern, FindKind kind) {
    pattern = trim(pattern);
    const std::string_view name = sys_file_name_part(pattern);
    // "C:\JOB\*.DBF" splits into "*.DBF" and "C:\JOB\", whose last backslash adds an empty element
    // that is ignored. A bare "*.DBF" leaves an empty path, which resolves to the current
    // directory.
    const std::optional<Place> directory = resolve_path(pattern.substr(0, pattern.size() - name.size()));
    if (!directory) return {};
    const std::optional<FatName> wanted = fat_pattern(name);
    if (!wanted) {
        dos_fail(DosError::InvalidName);
        return {};
    }
    return find_in(*directory, *wanted, kind);
}

std::optional<FoundFile> dos_file_info(std::string_view path) {
    std::optional<Location> location = locate(path);
    if (!location) return std::nullopt;
    // locate refuses the root, so there is a last name to take; it is then searched for in its
    // parent.
    const FatName name = location->place.names.back();
    location->place.names.pop_back();
    const std::vector<FoundFile> found = find_in(location->place, name, FindKind::FilesAndDirectories);
    if (found.empty()) return std::nullopt;
    return found.front();
}

bool dos_file_exists(std::string_view path) {
    const std::optional<FoundFile> info = dos_file_info(path);
    return info && !info->is_directory;
}

bool dos_dir_exists(std::string_view path) {
    // Unlike locate, resolve_path accepts the root, so "C:\" counts as a directory here.
    const std::optional<Place> place = resolve_path(path);
    const std::shared_ptr<Volume> volume = place ? drive_volume(place->drive) : nullptr;
    return volume && volume->list(place->names);
}

bool dos_remove(std::string_view path) {
    const std::optional<Location> location = locate(path);
    return location && location->volume->remove(location->place.names);
}

bool dos_rename(std::string_view from, std::string_view to) {
    return move_file(from, to, ExistingTarget::Refuse);
}

bool dos_replace(std::string_view from, std::string_view to) {
    return move_file(from, to, ExistingTarget::Replace);
}

std::optional<std::string> sys_find_first(std::string_view pattern) {
    // Replacing the whole state sets next back to 0 and ends any earlier search, so two searches
    // cannot be nested.
    machine_local<RunningSearch>() = {dos_find(pattern)};
    return sys_find_next();
}

std::optional<std::string> sys_find_next() {
    RunningSearch& search = machine_local<RunningSearch>();
    if (search.next == search.found.size()) return std::nullopt;
    return search.found[search.next++].name;
}

int32_t sys_file_size(std::string_view path) {
    const std::vector<FoundFile> found = dos_find(path);
    // A size of 3,000,000,000 bytes is reported as 2,147,483,647, as a plain cast would make it
    // negative. With wildcards, the first match counts.
    return found.empty() ? -1 : static_cast<int32_t>(std::min<uint32_t>(found.front().size, INT32_MAX));
}

int sys_count_files(std::string_view pattern) {
    return static_cast<int>(dos_find(pattern).size());
}

void sys_sort_names(std::span<std::string> names) {
    // The order is by character, so "REEL10" comes before "REEL2".
    std::sort(names.begin(), names.end());
}

std::optional<std::string> sys_find_file(std::string_view name) {
    const std::string directories = sys_current_dir() + ';' + sys_env_path().value_or("");
    // sys_path_next takes one directory off rest at each pass, which ends the loop. The current
    // directory stands first, so a file there wins over one in PATH.
    for (std::string_view rest = directories; !rest.empty();) {
        const std::string candidate = dos_join_path(sys_path_next(rest), name);
        if (dos_file_exists(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace kestrel
