// The logged take that an event's source comes from.
#pragma once

#include <optional>

#include "job/scene_table.h"

namespace kestrel {

// The take of that reel which covers the position; its out-point counts as inside.
std::optional<SceneRecord> edl_find_scene_of_event(Table& scenes, TimeCode position, int reel);

}  // namespace kestrel
