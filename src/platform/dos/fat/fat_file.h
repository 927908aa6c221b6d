// An open file of a FAT16 volume.
#pragma once

#include <memory>

#include "platform/dos/fat/fat_disk.h"
#include "platform/dos/volume.h"

namespace kestrel {

std::unique_ptr<StoredFile> fat_open_file(std::shared_ptr<FatDisk> disk, NamePath path, OpenMode mode);

}  // namespace kestrel
