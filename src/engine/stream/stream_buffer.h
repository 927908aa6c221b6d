// One of a stream's three read-ahead buffers: the frames that it holds, and where reading goes on from them.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/play_request.h"
#include "platform/board/memory.h"
#include "platform/machine/memory.h"

namespace kestrel {

enum class ReadDirection { Forward, Backward };

// The next frame to read.
struct ReadCursor {
    uint16_t event = kNoPlayEvent;  // none at the end of the chain
    uint32_t frame = 0;             // on the play time line
    uint32_t position = 0;          // of its header in the file
    uint32_t end = 0;               // backwards only: just past it

    static ReadCursor at_start_of(uint16_t event);
    static ReadCursor at_end_of(uint16_t event);
};

// A stored frame. A freeze, and an event that has nothing to read, is one of these for all its length.
struct BufferedFrame {
    uint16_t event = kNoPlayEvent;
    uint32_t first = 0;  // on the play time line
    uint32_t last = 0;   // inclusive
    uint32_t position = 0;
    uint32_t previous_position = 0;
    uint32_t offset = 0;  // of its header in the buffer
    uint32_t size = 0;    // with the header; 0 when there is no data

    ReadCursor neighbour(ReadDirection direction) const;
};

struct StreamBuffer {
    // Where its sectors are read to. Conventional video passes through there on its way to `on_board`.
    LinearAddress memory = 0;
    uint32_t capacity = 0;
    BoardAddress on_board = 0;
    std::size_t most_frames = 0;

    std::deque<BufferedFrame> frames;  // in time-line order
    bool ready = true;

    const BufferedFrame* find(uint32_t frame) const;
    ReadCursor continuation(ReadDirection direction) const;
};

}  // namespace kestrel
