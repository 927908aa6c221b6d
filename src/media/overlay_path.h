// The way that a still takes over the picture, as edit lists hand it to playback.
#pragma once

#include <cstdint>

namespace kestrel {

// An overlay moves from its start to its hold position, stays there, and moves on to its end.
struct OverlayPath {
    int16_t start_x = 0;
    int16_t start_y = 0;
    int16_t frames_in = 0;
    int16_t hold_x = 0;
    int16_t hold_y = 0;
    int16_t frames_held = 0;
    int16_t frames_out = 0;
    int16_t end_x = 0;
    int16_t end_y = 0;
};

}  // namespace kestrel
