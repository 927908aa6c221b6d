// The pictures of a movie, each made and compressed as Motion JPEG by one of several threads, and given back
// in the order in which they were sent.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

// Makes a frame's picture on the thread that compresses it: in `room`, or it gives another that stays whole
// until the frame has been received.
using PictureMaker = std::function<const Picture&(Picture& room)>;

class JpegFrames {
public:
    // Pictures come in at the board's size and go out at this one, in the full range of levels.
    JpegFrames(int width, int height, int quality);
    ~JpegFrames();
    JpegFrames(const JpegFrames&) = delete;
    JpegFrames& operator=(const JpegFrames&) = delete;

    void send(PictureMaker make);
    // Waits until the picture of every frame sent has been made, though not yet compressed.
    void wait_until_made();
    // The oldest frame sent and not yet received, once it is compressed; empty when that failed. It stays
    // whole until its place is taken, room() frames later.
    ByteView receive();
    std::size_t waiting() const;
    // How many frames may wait: one is received before more are sent.
    std::size_t room() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kestrel
