// Filling one stream buffer, forwards or backwards, from as many events as it has room for. Each event's
// stretch of its file is read in whole sectors behind the one before, and then split into frames.
#pragma once

#include <optional>

#include "engine/stream/sector_read.h"
#include "engine/stream/stream_buffer.h"

namespace kestrel {

// No larger frame can be played: it is the size of a slot of the frame cache.
constexpr uint32_t kLargestStoredFrame = 0xC000;

class BufferFill {
public:
    BufferFill(int stream, StreamBuffer& buffer, ReadCursor from, ReadDirection direction);

    // Works on until it has to wait for the disk. True when the buffer is complete.
    bool step(uint32_t largest_read);

private:
    enum class Parse { Good, NotInBuffer, Damaged };

    void begin_event();
    void plan_read();
    void split_into_frames();
    Parse parse_frame(BufferedFrame& frame) const;
    void add(const BufferedFrame& frame);
    void add_without_data(uint32_t first);
    void mark_damaged();

    PlayEvent& event() const { return rtv_event_entry(cursor_.event); }
    bool is_freeze() const { return event().kind == PlayKind::Freeze; }
    bool has_room() const {
        return cursor_.event != kNoPlayEvent && buffer_.frames.size() < buffer_.most_frames;
    }

    int stream_;
    StreamBuffer& buffer_;
    ReadCursor cursor_;
    ReadDirection direction_;
    std::optional<SectorRead> read_;
    uint32_t filled_ = 0;  // bytes, before those of read_
    bool full_ = false;
};

}  // namespace kestrel
