// A workstation whose disks are small enough to fill and to check quickly.
#pragma once

#include <string>

#include "support/test_workstation.h"

namespace kestrel {

inline StudioSettings small_disks(int sector_size = 512, bool partitioned = false) {
    StudioSettings settings;
    settings.drives[2] = {DriveMedium::Hard, DiskController::Scsi, 5, sector_size, partitioned};
    settings.drives[3].megabytes = 5;
    return settings;
}

// Text in which every stretch differs from every other.
inline std::string pattern(size_t size, int seed) {
    std::string text;
    while (text.size() < size) text += std::to_string(seed) + ':' + std::to_string(text.size()) + ' ';
    text.resize(size);
    return text;
}

}  // namespace kestrel
