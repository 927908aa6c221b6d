// A floppy drive: the file calls on a host folder. A missing folder is a drive that is not ready.
#pragma once

#include <memory>
#include <string>

#include "platform/dos/volume.h"

namespace kestrel {

std::shared_ptr<Volume> make_folder_volume(char drive, std::string folder);

}  // namespace kestrel
