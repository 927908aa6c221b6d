// How much material a reel's file holds for a track, from the job's catalogue.
#pragma once

#include <optional>

#include "base/timecode.h"

namespace kestrel {

// The frames of the reel's picture on the video track, of its sound on an audio track. Nothing for black and
// for a reel whose file is not in the catalogue: no file limits them.
std::optional<int32_t> edl_reel_frame_count(int roll, int track);

}  // namespace kestrel
