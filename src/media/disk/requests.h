// The requests that the disk drivers have out: shared by the dispatch, which opens them, and the drivers,
// which close them, mostly from an interrupt handler.
#pragma once

#include <cstdint>

#include "platform/machine/memory.h"

namespace kestrel {

enum class DiskOperation { Read, Write, PreErasedWrite, Erase };

struct DiskRequest {
    DiskOperation operation = DiskOperation::Read;
    int stream = 0;
    uint32_t sector = 0;
    int count = 0;
    int sector_size = 0;
    LinearAddress buffer = 0;

    uint32_t byte_count() const { return static_cast<uint32_t>(count * sector_size); }
};

inline constexpr uint16_t kAllStreamsPending = 0xFF;

constexpr uint8_t stream_bit(int stream) {
    return static_cast<uint8_t>(1 << stream);
}

// `pending_bits` stay set in the pending mask until the request is closed.
void disk_open_request(const DiskRequest& request, uint16_t pending_bits);

// Closes the requests of those streams; streams without one are ignored.
void disk_close_requests(uint16_t stream_bits, bool succeeded);

// Puts back a failure that disk_take_failure gave to someone who was not meant to have it.
void disk_restore_failure(int stream);

}  // namespace kestrel
