/*
 * Keeps capture and display apart in a ring of picture slots: input is directed to a slot ahead
 * while an earlier one is shown. start sets the ring going at a frame boundary, and advance then
 * moves it on by one slot.
 */
#include "capture/capture_ring.h"

#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/input_registers.h"
#include "engine/board/plane_commands.h"
#include "media/system_block.h"
#include "platform/board/picture/picture.h"
#include "platform/machine/clock.h"

namespace kestrel {

void cap_wait_for_frame_start() {
    while (machine_fields() % kFieldsPerFrame != 0) machine_wait();
}

// Waits even when a frame is just starting: with two fields to a frame, fields 6 and 7 both wait
// for 8.
void cap_wait_for_next_frame_start() {
    const std::int64_t next = (machine_fields() / kFieldsPerFrame + 1) * kFieldsPerFrame;
    while (machine_fields() < next) machine_wait();
}

void cap_wait_for_other_field() {
    while (machine_fields() % kFieldsPerFrame == 0) machine_wait();
}

void cap_blank_slot(int slot) {
    const SystemBlock& block = system_block();
    const BoardPicture& picture = kCaptureSlots[static_cast<std::size_t>(slot)];
    if (block.blank_top > 0) dvi_fill_picture(picture, kPictureWidth, block.blank_top, Yuv{});
    if (block.blank_bottom > 0) {
        dvi_fill_picture(picture.moved(0, kPictureHeight - block.blank_bottom), kPictureWidth,
                         block.blank_bottom, Yuv{});
    }
}

void CaptureRing::start() {
    dvi_set_display_mode(BoardLayout::CaptureSlots);
    cap_wait_for_frame_start();
    for (int slot = 0; slot < 2; ++slot) {
        dvi_load_input_regs(slot);
        // Slot 0 would be preceded by slot 3, which has taken no input yet, so slot 0 itself is
        // shown.
        dvi_show_bitmap(after(slot, -1) == 3 ? 0 : after(slot, -1));
        machine_wait_fields(kFieldsPerFrame);
    }
    dvi_load_input_regs(2);
    slot_ = 0;
}

void CaptureRing::advance() {
    dvi_load_input_regs(after(slot_, 2));
    dvi_show_bitmap(after(slot_, -1));
    // Moved last, as both calls above count from the old slot.
    slot_ = after(slot_, 1);
}

}  // namespace kestrel
