#include "edl/source/reel_length.h"

#include "edl/store/event.h"
#include "media/catalog.h"

namespace kestrel {

std::optional<int32_t> edl_reel_frame_count(int roll, int track) {
    if (roll == kBlackRoll) return std::nullopt;
    // A right-hand sound file has as many frames as its left one.
    const int file = track == kVideoTrack ? roll : roll + kLeftAudioFileBase;
    if (!rtv_file_present(file)) return std::nullopt;
    return static_cast<int32_t>(rtv_file_entry(file).frame_count.get());
}

}  // namespace kestrel
