/*
 * Turns a point on the video picture, the button and the trim state into one meaning, and keeps no
 * state. Rows 121 to 359 count, and column 256 already belongs to the right half.
 */
#include "editor/pointer/video_press.h"

namespace kestrel {
namespace {

constexpr int kHalfWidth = 256;
constexpr int kPicturesTop = 121;
constexpr int kPicturesBottom = 359;

}  // namespace

VideoPress ed_video_press(UiPoint video, bool left_button, bool trimming) {
    if (video.y < kPicturesTop || video.y > kPicturesBottom) return VideoPress::Nothing;
    const bool source_half = video.x < kHalfWidth;
    if (trimming) return source_half ? VideoPress::TrimOutgoing : VideoPress::TrimIncoming;
    if (source_half) return left_button ? VideoPress::OpenSourceList : VideoPress::JogSource;
    return left_button ? VideoPress::Nothing : VideoPress::JogEdl;
}

}  // namespace kestrel
