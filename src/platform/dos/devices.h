// NUL, CON and the printers, opened as files. What a printer gets is added to printer/lpt1.txt or lpt2.txt.
#pragma once

#include <memory>

#include "platform/dos/names.h"
#include "platform/dos/volume.h"

namespace kestrel {

std::unique_ptr<StoredFile> open_device(Device device);

}  // namespace kestrel
