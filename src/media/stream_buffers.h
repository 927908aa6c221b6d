// Where the read-ahead buffers lie when they are kept in expanded memory: three for the video
// stream, then three of one page for each audio stream.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "media/system_block.h"

namespace kestrel {

inline constexpr int kBufferedStreams = 7;
inline constexpr int kBuffersPerStream = 3;

struct EmsStreamBuffer {
    uint32_t position = 0;  // linear address, for the disk drivers
    ByteSpan bytes;
};

// Finds or allocates the buffers' handle when the block asks for one, and fills in the block's fields for it.
// False when expanded memory runs out.
bool rtv_provide_stream_buffers(SystemBlock& block);

// Works out the places from the system block; fatal when its handle is too small for them.
void rtv_layout_ems_stream_buffers();

EmsStreamBuffer rtv_stream_buffer_window(int stream, int buffer);

// The whole area, from the system block's stream_buffer_base on. Capture uses it as one piece.
EmsStreamBuffer rtv_stream_buffer_area();

}  // namespace kestrel
