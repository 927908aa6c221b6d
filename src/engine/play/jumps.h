// Where the keys that jump during play lead.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/input/event.h"

namespace kestrel {

// Nothing for other keys. Up and Home go to the start and Down and End to the end; E and e go to the edit
// before and after on any stream, V and v on the video.
std::optional<uint32_t> rtv_jump_target(const InputEvent& key, uint32_t frame);

}  // namespace kestrel
