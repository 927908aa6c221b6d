#include "platform/deck/tape/clip_timing.h"

#include <cmath>

#include "base/timecode.h"

namespace kestrel {
namespace {

constexpr AVRational kBroadcastNtscRate = {30000, 1001};
constexpr double kRateTolerance = 0.01;

}  // namespace

ClipTiming ClipTiming::of(const MediaStream& leading, int deck_rate) {
    const bool is_broadcast_ntsc =
        deck_rate == kNtscRate && leading.stream().codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        std::abs(av_q2d(leading.frame_rate()) - av_q2d(kBroadcastNtscRate)) < kRateTolerance;
    return {leading.start_time(), is_broadcast_ntsc ? kBroadcastNtscRate : AVRational{deck_rate, 1}};
}

}  // namespace kestrel
