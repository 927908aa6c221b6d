/*
 * Decides by plain arithmetic on positions when the pointer crosses between the two screens, and
 * which action a press on the pictures stands for. Both crossing tests need the pointer at the
 * shared edge and at a height where the screens overlap, then convert y by the placement's offset.
 */
#include "editor/pointer/crossing.h"

#include <algorithm>

namespace kestrel {
namespace {

constexpr int kVgaRight = 639;
constexpr int kVgaBottom = 479;
constexpr int kVideoHeight = 480;
constexpr int kHalfWidth = 256;
constexpr int kPicturesTop = 121;
constexpr int kPicturesBottom = 359;

// The screens meet only where they overlap vertically.
bool overlaps_at_vga(int y, int offset) {
    // With offset 100 the crossing is open below VGA row 100; with -100, above row 380.
    return offset < 0 ? y < offset + kVideoHeight : y > offset;
}

bool overlaps_at_video(int y, int offset) {
    return offset < 0 ? -offset < y : y < kVideoHeight - offset;
}

}  // namespace

std::optional<UiPoint> ed_pointer_enters_video(UiPoint vga, MonitorPlacement placement) {
    const bool at_edge = placement.video_on_right ? vga.x >= kVgaRight : vga.x <= 0;
    if (!at_edge || !overlaps_at_vga(vga.y, placement.offset)) return std::nullopt;
    // Two pixels in, or exactly at the right limit, does not yet count as leaving, so the pointer
    // can't bounce straight back.
    return UiPoint{placement.video_on_right ? 2 : kVideoPointerRight,
                   std::clamp(vga.y - placement.offset, 0, kVideoPointerBottom)};
}

std::optional<UiPoint> ed_pointer_leaves_video(UiPoint video, MonitorPlacement placement) {
    const bool at_edge = placement.video_on_right ? video.x <= 0 : video.x > kVideoPointerRight;
    if (!at_edge || !overlaps_at_video(video.y, placement.offset)) return std::nullopt;
    // One pixel inside the VGA edge, short of the entry test.
    return UiPoint{placement.video_on_right ? kVgaRight - 1 : 1,
                   std::clamp(placement.offset + video.y, 0, kVgaBottom)};
}

VideoPress ed_video_press(UiPoint video, bool left_button, bool trimming) {
    if (video.y < kPicturesTop || video.y > kPicturesBottom) return VideoPress::Nothing;
    const bool source_half = video.x < kHalfWidth;
    // Trimming is tested first, so the button makes no difference there.
    if (trimming) return source_half ? VideoPress::TrimOutgoing : VideoPress::TrimIncoming;
    if (source_half) return left_button ? VideoPress::OpenSourceList : VideoPress::JogSource;
    return left_button ? VideoPress::Nothing : VideoPress::JogEdl;
}

}  // namespace kestrel
