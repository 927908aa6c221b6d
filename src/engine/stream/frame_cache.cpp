/*
 * Looks a frame up by number and, if it is missing, overwrites the slot that has gone unused
 * longest.
 */
#include "engine/stream/frame_cache.h"

#include "engine/board/transfer.h"
#include "engine/stream/buffer_fill.h"

namespace kestrel {

BoardAddress FrameCache::fetch(uint32_t frame, ByteView stored) {
    auto slot =
        std::find_if(slots_.begin(), slots_.end(), [&](const Slot& held) { return held.frame == frame; });
    const bool cached = slot != slots_.end();
    if (!cached) {
        // Empty slots have a last use of 0 and uses_ counts from 1, so they are taken first.
        slot = std::min_element(slots_.begin(), slots_.end(),
                                [](const Slot& a, const Slot& b) { return a.last_use < b.last_use; });
    }
    *slot = {frame, ++uses_};

    const auto index = static_cast<BoardAddress>(slot - slots_.begin());
    const BoardAddress address = kVideoBufferArea + index * kLargestStoredFrame;
    if (!cached) dvi_board_write(stored, address);
    return address;
}

}  // namespace kestrel
