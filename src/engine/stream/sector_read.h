// A stretch of a catalogued file on its way from disk into machine memory, one run of sectors at a time.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "platform/machine/memory.h"

namespace kestrel {

constexpr uint32_t kLargestRead = 32768;

class SectorRead {
public:
    // `begin` and `end` are byte positions on sector boundaries, inside the file's extents.
    SectorRead(int stream, int file, uint32_t begin, uint32_t end, LinearAddress destination)
        : stream_(stream), file_(file), begin_(begin), end_(end), next_(begin), destination_(destination) {}

    // Call these only while the stream has no request pending.
    // The piece that the last request brought in; empty before the first.
    ByteView take_piece();
    // Requests the next piece. False when all is in, or a piece has failed.
    bool request_piece(uint32_t largest);

    bool failed() const { return failed_; }
    uint32_t begin() const { return begin_; }
    uint32_t end() const { return end_; }
    ByteView bytes() const { return machine_memory(destination_, end_ - begin_); }

private:
    int stream_;
    int file_;
    uint32_t begin_;
    uint32_t end_;
    uint32_t next_;
    uint32_t requested_ = 0;
    LinearAddress destination_;
    bool failed_ = false;
};

}  // namespace kestrel
