// The studio's drives, each opened when it is first used, and the place that a path names on them.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/volume.h"

namespace kestrel {

class FatDisk;

// Null, with the last error set, for a drive that does not exist, is not ready or is damaged.
std::shared_ptr<Volume> drive_volume(char drive);
std::shared_ptr<FatDisk> drive_disk(char drive);  // null for a floppy too

// Closes the drives on which no file is being written, so that a new image or boot sector is noticed.
void drives_forget();

struct Place {
    char drive = kFirstHardDrive;
    std::vector<FatName> names;

    bool operator==(const Place&) const = default;
    std::string text() const;  // "C:\JOB\REEL001.DBF"
};

// Completes a path from the current drive and directory. It need not exist, but cannot lie above the root.
std::optional<Place> resolve_path(std::string_view path);

Place current_place(char drive);
bool set_current_place(const Place& place);

// A file or directory other than the root, and its drive.
struct Location {
    std::shared_ptr<Volume> volume;
    Place place;
};
std::optional<Location> locate(std::string_view path);

}  // namespace kestrel
