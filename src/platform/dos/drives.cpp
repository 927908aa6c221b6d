/*
 * Opens drives on demand, remembers the current drive with a current directory for each drive, and
 * completes paths from them. open_drive caches what it opened until drives_forget drops it; a
 * failed open is not cached, so the next call tries again. The current places are kept apart from
 * that cache and survive drives_forget. locate joins both halves: resolve_path yields the place,
 * then drive_volume the volume.
 */
#include "platform/dos/drives.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/failure.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/host/folder_volume.h"
#include "platform/machine/program.h"
#include "platform/machine/settings.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr size_t kDeepestCurrentDirectory = 32;

struct CurrentPlaces {
    static constexpr std::string_view kSharedName = "current directories";
    struct Directory {
        // Only the first depth names count; those behind them may be left from a deeper directory.
        // Depth 0 is the root, where each drive starts.
        size_t depth = 0;
        std::array<FatName, kDeepestCurrentDirectory> names{};
    };
    char drive = kFirstHardDrive;
    std::array<Directory, kDriveCount> directories;
};

struct OpenDrives {
    // Registers drives_forget for program switches, so that drives opened before one are opened
    // anew afterwards.
    OpenDrives() { machine_on_program_switch(drives_forget); }

    struct Drive {
        std::shared_ptr<Volume> volume;
        std::shared_ptr<FatDisk> disk;
    };
    std::array<Drive, kDriveCount> drives;
};

int index_of(char drive) {
    return to_upper(drive) - 'A';
}

OpenDrives::Drive open_drive(char drive) {
    if (!dos_drive_exists(drive)) {
        dos_fail(DosError::InvalidDrive);
        return {};
    }
    const int index = index_of(drive);
    OpenDrives::Drive& open = machine_local<OpenDrives>().drives[index];
    if (open.volume) return open;

    // A floppy is a host folder and has a volume but no disk; drive_disk relies on that to tell it
    // from a drive that failed to open.
    if (machine_settings().drives[index].medium == DriveMedium::Floppy) {
        open.volume = make_folder_volume(to_upper(drive), machine_drive_path(index));
    } else if ((open.disk = FatDisk::open(to_upper(drive), machine_drive_path(index)))) {
        open.volume = make_fat_volume(open.disk);
    }
    return open;
}

// Follows one element of a path.
bool descend(Place& place, std::string_view element) {
    if (element.empty() || element == ".") return true;
    if (element == "..") {
        // Going above the root is an error, not a step that is ignored.
        if (place.names.empty()) return dos_fail(DosError::PathNotFound);
        place.names.pop_back();
        return true;
    }
    const std::optional<FatName> name = fat_name(element);
    if (!name) return dos_fail(DosError::InvalidName);
    place.names.push_back(*name);
    return true;
}

}  // namespace

std::shared_ptr<Volume> drive_volume(char drive) {
    return open_drive(drive).volume;
}

std::shared_ptr<FatDisk> drive_disk(char drive) {
    const OpenDrives::Drive open = open_drive(drive);
    // Sets an error only for a floppy. If the volume is missing as well, open_drive has failed and
    // its reason must stay.
    if (open.volume && !open.disk) dos_fail(DosError::InvalidDrive);
    return open.disk;
}

void drives_forget() {
    for (OpenDrives::Drive& drive : machine_local<OpenDrives>().drives) {
        // This drops the cache's own references; a caller that still holds a volume or disk keeps
        // it alive. A disk with entries in use stays, so that later calls share its record of
        // them.
        if (!drive.disk || drive.disk->entries_in_use.empty()) drive = {};
    }
}

bool dos_drive_exists(char drive) {
    const int index = index_of(drive);
    // The range is tested before the index is used: '1' gives 49 - 65 = -16 and is simply no
    // drive.
    return index >= 0 && index < kDriveCount && machine_settings().drives[index].medium != DriveMedium::None;
}

char dos_current_drive() {
    return machine_shared<CurrentPlaces>().drive;
}

bool dos_set_drive(char drive) {
    if (!dos_drive_exists(drive)) return dos_fail(DosError::InvalidDrive);
    machine_shared<CurrentPlaces>().drive = to_upper(drive);
    return true;
}

char dos_last_drive() {
    // The walk down stops at C without testing it, so the answer is C even if no hard drive
    // exists.
    char drive = 'Z';
    while (drive > kFirstHardDrive && !dos_drive_exists(drive)) --drive;
    return drive;
}

Place current_place(char drive) {
    if (!dos_drive_exists(drive)) return {to_upper(drive), {}};
    const CurrentPlaces::Directory& current = machine_shared<CurrentPlaces>().directories[index_of(drive)];
    return {to_upper(drive), {current.names.begin(), current.names.begin() + current.depth}};
}

// Checks the depth but neither the drive nor the directory. The caller must pass a drive that
// exists, as its letter becomes an array index.
bool set_current_place(const Place& place) {
    if (place.names.size() > kDeepestCurrentDirectory) return dos_fail(DosError::PathNotFound);
    CurrentPlaces::Directory& current = machine_shared<CurrentPlaces>().directories[index_of(place.drive)];
    std::copy(place.names.begin(), place.names.end(), current.names.begin());
    current.depth = place.names.size();
    return true;
}

std::string Place::text() const {
    std::string text = {drive, ':'};
    for (const FatName& name : names) text += '\\' + fat_name_text(name);
    // Each name brings its own backslash, so the root alone needs one added: "C:\" against
    // "C:\JOB".
    return names.empty() ? text + '\\' : text;
}

std::optional<Place> resolve_path(std::string_view path) {
    std::string rest(trim(path));
    std::replace(rest.begin(), rest.end(), '/', '\\');
    char drive = dos_current_drive();
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = rest[0];
        rest.erase(0, 2);
    }
    if (!dos_drive_exists(drive)) {
        dos_fail(DosError::InvalidDrive);
        return std::nullopt;
    }
    // A path without a leading backslash starts from the named drive's own directory. If that is
    // D:\JOB\OLD, "d:..\REEL" drops OLD, adds REEL and gives D:\JOB\REEL.
    Place place = current_place(drive);
    if (rest.starts_with('\\')) place.names.clear();
    for (std::string_view element : split(rest, '\\')) {
        if (!descend(place, element)) return std::nullopt;
    }
    return place;
}

std::optional<Location> locate(std::string_view path) {
    std::optional<Place> place = resolve_path(path);
    if (!place) return std::nullopt;
    // An empty path resolves to the current directory; without this test, removing "" could act on
    // that directory.
    if (place->names.empty() || trim(path).empty()) {
        dos_fail(DosError::InvalidName);
        return std::nullopt;
    }
    std::shared_ptr<Volume> volume = drive_volume(place->drive);
    if (!volume) return std::nullopt;
    return Location{std::move(volume), std::move(*place)};
}

}  // namespace kestrel
