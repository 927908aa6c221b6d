// With the read-ahead buffers in expanded memory, the last four video frames asked for are kept on the board.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/board/memory.h"

namespace kestrel {

class FrameCache {
public:
    void empty() { slots_ = {}; }

    // Where the frame lies on the board; `stored` is copied there first unless it is cached.
    BoardAddress fetch(uint32_t frame, ByteView stored);

private:
    struct Slot {
        std::optional<uint32_t> frame;
        uint64_t last_use = 0;
    };

    std::array<Slot, 4> slots_;
    uint64_t uses_ = 0;
};

}  // namespace kestrel
