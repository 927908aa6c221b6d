// An open file in a host folder.
#pragma once

#include <memory>
#include <string>

#include "platform/dos/volume.h"

namespace kestrel {

// `drive` is only for error reports. A link is never followed.
std::unique_ptr<StoredFile> open_folder_file(char drive, const std::string& host_path, OpenMode mode);

bool set_host_stamp(const std::string& host_path, DosStamp stamp);

}  // namespace kestrel
