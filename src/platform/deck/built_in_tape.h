// The tape that is in the deck when the user gives none: a few generated shots with sound, their time code in
// the picture, and one code break in the middle. It needs no FFmpeg.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/deck/tape_frame.h"
#include "platform/deck/transport.h"

namespace kestrel {

struct BuiltInShot {
    std::string_view description;
    std::int32_t position = 0;  // of its first frame on the tape
    std::int32_t frames = 0;
    TimeCode code = 0;  // of its first frame; never drop-frame
};

// `rate` is 30, or 25 in PAL.
std::vector<BuiltInShot> deck_built_in_shots(int rate);
std::vector<TapeClip> deck_built_in_clips(int rate);
// Black and silence beyond the end.
TapeFrame deck_built_in_frame(std::int32_t position, int rate);

}  // namespace kestrel
