// Reading the video and audio streams ahead of the play position. Nothing is read but inside the waits here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/engine.h"
#include "platform/board/memory.h"

namespace kestrel {

// Gives the buffers their memory: in expanded memory for video and six audio streams, or else in conventional
// and board memory for video and two. Fatal when there is too little.
void rtv_allocate_stream_buffers(const EngineOptions& options);
void rtv_free_stream_buffers();

// Lets all reading come to its end, and empties every buffer.
void rtv_reset_read_ahead();

// One step for every stream that can take one. False when none could.
bool rtv_read_scheduler();
// Reads on until the condition holds.
void rtv_read_until(const std::function<bool()>& done);
// The body of a wait for the next frame or for the user.
void rtv_read_or_idle();

// The stored frame, header first, waited for if need be. Nothing where the stream has no data.
std::optional<BoardAddress> rtv_video_frame_data(uint32_t frame);
ByteView rtv_audio_frame_data(int stream, uint32_t frame);

}  // namespace kestrel
