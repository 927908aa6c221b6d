// The pictures of a media file, by tape frame.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/deck/tape/clip_timing.h"
#include "platform/deck/tape/picture_fitter.h"

namespace kestrel {

class PictureTrack {
public:
    PictureTrack(MediaStream stream, ClipTiming timing);

    // The picture nearest in time. Where the file is damaged or cut short, the last good one is held.
    const Picture& read(std::int32_t frame);

private:
    void restart_at(std::optional<DecodedFrame> first);

    MediaStream stream_;
    ClipTiming timing_;
    int quarter_turns_ = 0;
    PictureFitter fitter_;
    std::int32_t last_frame_ = 0;
    std::optional<DecodedFrame> current_;
    std::optional<DecodedFrame> upcoming_;
    std::optional<Picture> fitted_;  // current_, once it has been asked for
};

// Whether a track that last read `from` should seek, rather than decode its way, to `to`.
constexpr bool track_must_seek(std::int32_t from, std::int32_t to) {
    constexpr std::int32_t kLongestWalk = 90;
    return to < from || to - from > kLongestWalk;
}

}  // namespace kestrel
