// The editor's options in and out of its state; their file is job/editor_settings.h.
#pragma once

#include "job/editor_settings.h"

namespace kestrel {

// Into and out of the editor's state. Neither reports a failure.
void ed_settings_read();
void ed_settings_write();

}  // namespace kestrel
