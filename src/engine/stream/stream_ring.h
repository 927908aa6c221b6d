// A stream's ring of three buffers: the one being played, and one read ahead on either side of it.
#pragma once

#include <array>
#include <deque>
#include <optional>

#include "engine/stream/buffer_fill.h"
#include "media/stream_buffers.h"

namespace kestrel {

class StreamRing {
public:
    // Where the ring has no memory, the stream is not read.
    std::array<StreamBuffer, kBuffersPerStream> buffers;

    bool has_memory() const { return buffers[0].capacity != 0; }
    bool idle() const { return jobs_.empty(); }
    const StreamBuffer& current() const { return buffers[current_]; }

    // These three need the ring idle. Restarting queues all three buffers, the current one first.
    void clear();
    void restart(ReadCursor from);
    // Makes the buffer beside the current one current, and queues the one beyond it.
    void turn(ReadDirection direction);

    // One step of reading, while the stream has no request pending. False when there was nothing to do.
    bool step(int stream, uint32_t largest_read);

private:
    struct Job {
        int buffer = 0;
        ReadDirection direction = ReadDirection::Forward;
        std::optional<int> continues;  // the buffer that it follows on from, or else it begins at start_
    };

    int index_beside(ReadDirection direction) const;
    void queue(const Job& job);

    int current_ = 0;
    ReadCursor start_;
    std::deque<Job> jobs_;
    std::optional<BufferFill> fill_;  // of the first job
};

}  // namespace kestrel
