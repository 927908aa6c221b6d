// How a media file's own clock maps to the frames of the tape.
#pragma once

#include <cstdint>

#include "platform/deck/tape/media_stream.h"

namespace kestrel {

struct ClipTiming {
    double origin = 0;  // the file's time at the clip's first frame
    // Tape frames for each second of the file. A file a thousandth below a whole rate (29.97, 59.94, 23.976)
    // plays on a 30-frame deck a thousandth faster, sound and all, so that its own code stays with its
    // pictures: 29.97 frame for frame.
    AVRational rate = {1, 1};

    // `leading` is the file's video stream, or its sound when it has no video.
    static ClipTiming of(const MediaStream& leading, int deck_rate);

    double time_of(std::int32_t frame) const { return origin + frame / av_q2d(rate); }
};

}  // namespace kestrel
