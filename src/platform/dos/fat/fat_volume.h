// The file calls on a FAT16 disk image. Each change takes effect with one sector write of a directory.
// What a crash leaves before or after that write is cleared away by the start-up check.
#pragma once

#include <memory>

#include "platform/dos/fat/fat_disk.h"
#include "platform/dos/volume.h"

namespace kestrel {

std::shared_ptr<Volume> make_fat_volume(std::shared_ptr<FatDisk> disk);

}  // namespace kestrel
