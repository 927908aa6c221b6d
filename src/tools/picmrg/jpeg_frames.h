// The pictures of a movie compressed as Motion JPEG on several threads at once, and given back in the order
// in which they were sent.
#pragma once

#include <cstddef>
#include <memory>

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

class JpegFrames {
public:
    // Pictures come in at the board's size and go out at this one, in the full range of levels.
    JpegFrames(int width, int height, int quality);
    ~JpegFrames();
    JpegFrames(const JpegFrames&) = delete;
    JpegFrames& operator=(const JpegFrames&) = delete;

    void send(const Picture& picture);
    // The oldest picture sent and not yet received, once it is compressed; empty when that failed.
    Bytes receive();
    std::size_t waiting() const;
    // How many pictures may wait before one should be received.
    std::size_t room() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kestrel
