// The deck's playback head: the picture and sound at any position of the inserted tape. Reading forwards is
// fast. Using this links FFmpeg's libraries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/deck/tape_frame.h"
#include "platform/deck/transport.h"

namespace kestrel {

class ClipReader;

class TapeReader {
public:
    TapeReader();
    ~TapeReader();

    // Black and silence beyond the end, and wherever a file has no picture or no sound to give.
    const TapeFrame& read(std::int32_t position);

private:
    void follow_tape_change();
    TapeFrame decode(std::int32_t position);

    std::uint32_t tape_serial_ = 0;
    std::vector<TapeClip> clips_;
    std::size_t open_clip_ = 0;
    std::unique_ptr<ClipReader> reader_;
    std::int32_t position_ = -1;
    TapeFrame frame_{deck_frame_rate()};
};

}  // namespace kestrel
