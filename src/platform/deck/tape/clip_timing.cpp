/*
 * Chooses the rate that ties a file's seconds to tape frames. It is the deck's own rate, or
 * 1000/1001 of it when slowed video plays on an NTSC deck.
 */
#include "platform/deck/tape/clip_timing.h"

#include <cmath>

#include "base/timecode.h"

namespace kestrel {
namespace {

constexpr AVRational kSlowedRate = {1000, 1001};
constexpr double kRateTolerance = 0.01;

bool is_whole(double rate) {
    return std::abs(rate - std::round(rate)) < kRateTolerance;
}

// 23.976, 29.97, 59.94 and the like: whole rates slowed by a thousandth, as broadcast NTSC is.
bool is_slowed_rate(AVRational rate) {
    const double frames = av_q2d(rate);
    // 29.97 is not whole, but 29.97 × 1.001 is nearly 30, so it counts as slowed. 12.5 fails both
    // ways, and an unknown rate of zero is ruled out first.
    return frames > 0 && !is_whole(frames) && is_whole(frames / av_q2d(kSlowedRate));
}

}  // namespace

ClipTiming ClipTiming::of(const MediaStream& leading, int deck_rate) {
    // At 30 frames the slowed rate puts tape frame 30 at 1.001 seconds after the origin. The type
    // is checked before the frame rate, which has meaning for video only.
    const bool runs_slowed = deck_rate == kNtscRate &&
                             leading.stream().codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                             is_slowed_rate(leading.frame_rate());
    const AVRational rate = {deck_rate, 1};
    return {leading.start_time(), runs_slowed ? av_mul_q(rate, kSlowedRate) : rate};
}

}  // namespace kestrel
