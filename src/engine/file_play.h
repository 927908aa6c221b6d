// The events that play one record file, as the logger, capture's jog and the editor's source side need them.
#pragma once

#include <cstdint>

#include "engine/play_request.h"

namespace kestrel {

// The length of a file that has no frames.
constexpr uint32_t kOpenEnd = 1079999;

// The event of a stream that has only one.
constexpr uint16_t rtv_sole_event(int stream) {
    return static_cast<uint16_t>(2999 - stream);
}

// The event that plays the whole of a catalogued file from record frame 0, at no level.
PlayEvent rtv_whole_file_event(int file);

// Makes the stream one black or silent event of that length, and returns the event.
PlayEvent& rtv_fill_stream(int stream, uint32_t length);

// Points all eight streams at the video and sound of record file 0 to 999, or at the video of an effect file
// from 3000 on, and returns the length. Sound of another length than the video is left silent.
uint32_t rtv_build_file_events(int file);

}  // namespace kestrel
