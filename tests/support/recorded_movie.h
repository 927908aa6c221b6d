// Reading back movies: what `drive` recorded of the video monitor, and what was exported.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/board/picture/picture.h"

namespace kestrel {

// Calls `each` with the luma of every frame in order, while it returns true. Nothing for a missing file.
void for_each_recorded_frame(const std::filesystem::path& movie, const std::function<bool(ConstPlane)>& each);

// The same for any movie that ffmpeg decodes, whose pictures are `width` x `height`.
void for_each_movie_frame(const std::filesystem::path& movie, int width, int height,
                          const std::function<bool(ConstPlane)>& each);

// The first channel of a movie's sound, at its own rate; empty when there is none.
std::vector<int16_t> movie_first_channel(const std::filesystem::path& movie);

}  // namespace kestrel
