/*
 * Translates pointer positions between the VGA screen and the video picture, giving a point when a
 * crossing is due and nothing otherwise. A crossing needs the pointer at the shared edge and, as a
 * rule, at a height both screens cover.
 */
#include "dialogs/monitor_crossing.h"

#include <algorithm>

#include "media/system_block.h"
#include "platform/board/memory.h"
#include "platform/graphics/screen.h"

namespace kestrel {
namespace {

constexpr int kVgaRight = kScreenWidth - 1;
constexpr int kVgaBottom = kScreenHeight - 1;

// The screens meet only where they overlap vertically.
bool overlaps_at_vga(int y, int offset) {
    // In VGA rows the picture starts at `offset`: with 50, y must be above 50; with -100, below
    // kDisplayHeight - 100.
    return offset < 0 ? y < offset + kDisplayHeight : y > offset;
}

bool overlaps_at_video(int y, int offset) {
    return offset < 0 ? -offset < y : y < kDisplayHeight - offset;
}

}  // namespace

MonitorPlacement ui_monitor_placement() {
    const SystemBlock& block = system_block();
    return {block.monitor_side == 'R', block.monitor_offset};
}

std::optional<UiPoint> ui_pointer_enters_video(UiPoint vga, MonitorPlacement placement) {
    const bool at_edge = placement.video_on_right ? vga.x >= kVgaRight : vga.x <= 0;
    if (!at_edge || !overlaps_at_vga(vga.y, placement.offset)) return std::nullopt;
    // With an offset of 50, VGA row 200 becomes video row 150.
    return UiPoint{placement.video_on_right ? kVideoPointerLeft : kVideoPointerRight,
                   std::clamp(vga.y - placement.offset, 0, kVideoPointerBottom)};
}

std::optional<UiPoint> ui_pointer_leaves_video(UiPoint video, MonitorPlacement placement, VideoExit exit) {
    const bool at_edge = placement.video_on_right ? video.x <= 0 : video.x > kVideoPointerRight;
    if (!at_edge) return std::nullopt;
    if (exit == VideoExit::WhereScreensOverlap && !overlaps_at_video(video.y, placement.offset))
        return std::nullopt;
    // One pixel inside the edge, so that the arriving pointer does not at once meet the test for
    // crossing back.
    return UiPoint{placement.video_on_right ? kVgaRight - 1 : 1,
                   std::clamp(placement.offset + video.y, 0, kVgaBottom)};
}

}  // namespace kestrel
