// Jogging through a record file with the playback engine, to choose the frame at which a later capture
// starts overwriting it: the truncation point.
#pragma once

#include <array>
#include <cstdint>

#include "engine/file_play.h"
#include "engine/play_request.h"

namespace kestrel {

inline constexpr int kJogNoFrames = -1;
inline constexpr int kJogBadEntry = -2;
inline constexpr std::uint32_t kJogOpenEnd = kOpenEnd;

// The events of the eight streams, from 2999 down, and the request, without touching the engine.
struct JogPlan {
    int result = 0;
    std::array<PlayEvent, kPlayStreams> events{};
    std::uint32_t end = 0;
    std::uint32_t start = 0;
};
JogPlan cap_jog_plan(int record_file, std::int32_t start_frame);

// Plays the file paused at the start frame; 0 with the frame shown last as the truncation point, or the
// plan's result.
int cap_jog(int record_file, std::int32_t start_frame, std::int32_t& truncation_point);

}  // namespace kestrel
