/*
 * Runs a stream's fills one at a time from a queue, so that a buffer can take up where an earlier
 * one ended.
 */
#include "engine/stream/stream_ring.h"

#include "engine/board/transfer.h"

namespace kestrel {

int StreamRing::index_beside(ReadDirection direction) const {
    // Adding one less than the ring's size steps back without going negative: from 0, (0 + 2) % 3
    // gives 2.
    return (current_ + (direction == ReadDirection::Forward ? 1 : kBuffersPerStream - 1)) % kBuffersPerStream;
}

void StreamRing::queue(const Job& job) {
    buffers[job.buffer].ready = false;
    jobs_.push_back(job);
}

void StreamRing::clear() {
    for (StreamBuffer& buffer : buffers) buffer.frames.clear();
}

void StreamRing::restart(ReadCursor from) {
    start_ = from;
    current_ = 1;
    queue({.buffer = current_});
    for (const auto direction : {ReadDirection::Forward, ReadDirection::Backward}) {
        queue({index_beside(direction), direction, current_});
    }
}

void StreamRing::turn(ReadDirection direction) {
    current_ = index_beside(direction);
    // The refilled buffer is the one farthest behind: forward from 1, buffer 2 becomes current and
    // 0 is read anew.
    queue({index_beside(direction), direction, current_});
}

bool StreamRing::step(int stream, uint32_t largest_read) {
    if (jobs_.empty()) return false;
    const Job job = jobs_.front();
    StreamBuffer& buffer = buffers[job.buffer];
    if (!fill_) {
        // Worked out only when the job comes to the front, as the buffer it continues from must
        // have its frames by then.
        const ReadCursor from = job.continues ? buffers[*job.continues].continuation(job.direction) : start_;
        fill_.emplace(stream, buffer, from, job.direction);
    }
    const bool all_read = fill_->step(largest_read);
    const bool on_its_way_to_the_board = buffer.on_board != 0 && rtv_vram_transfer_pending();
    if (all_read && !on_its_way_to_the_board) {
        buffer.ready = true;
        fill_.reset();
        jobs_.pop_front();
    }
    return true;
}

}  // namespace kestrel
