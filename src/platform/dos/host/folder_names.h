// A host folder as DOS sees it. Links, special files and hidden files are left out, so no path can lead
// out of the folder. A name that DOS cannot hold shows as "LONGNA~1.TXT".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/volume.h"

namespace kestrel {

struct FolderEntry {
    std::string host_path;
    ListedFile file;
};

// In the order of the host's names. Nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> list_host_folder(const std::string& folder);

}  // namespace kestrel
