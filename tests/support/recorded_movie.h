// Reading back what `drive` recorded of the video monitor: the frames of a .y4m movie.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/board/picture/picture.h"

namespace kestrel {

// Calls `each` with the luma of every frame in order, while it returns true. Nothing for a missing file.
void for_each_recorded_frame(const std::filesystem::path& movie, const std::function<bool(ConstPlane)>& each);

}  // namespace kestrel
