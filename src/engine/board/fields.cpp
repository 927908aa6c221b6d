/*
 * Counts fields twice over, by the driver's event and by the board's own interrupt, and paces
 * frames by the first count. dvi_driver_bind has to come before the rest, since it clears the
 * counts and installs both handlers. The waits then watch a count until a handler steps it.
 */
#include "engine/board/fields.h"

#include "engine/board/input_registers.h"
#include "engine/stream/read_ahead.h"
#include "media/fatal.h"
#include "media/system_block.h"
#include "platform/board/driver.h"
#include "platform/machine/clock.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr uint8_t kFirstBoardVector = 0x72;

struct FieldState {
    uint32_t count = 0;
    uint32_t mark = 0;  // the count at the last frame change
    uint32_t late_frames = 0;
    uint32_t interrupt_count = 0;
    uint16_t status = 0;
    uint8_t vector = kFirstBoardVector;
    InterruptHandler replaced_handler;
};

FieldState& state() {
    return machine_local<FieldState>();
}

void on_driver_event(uint16_t flags) {
    if ((flags & kBoardEventField) == 0) rtv_fatal_error(FatalCode::EventWithoutField);
    ++state().count;
}

void on_board_interrupt() {
    ++state().interrupt_count;
    machine_pic_end_interrupt(state().vector);
    state().status = read_record<LeU16>(board_memory(kBoardStatusWord, 2)).value_or(0);
}

// Taken by reference, because a handler changes the count during the wait. It does not return
// until one does.
void restart_at_next_step(uint32_t& count) {
    const uint32_t before = count;
    while (count == before) machine_wait();
    count = 0;
}

}  // namespace

void dvi_driver_bind() {
    state() = {};
    board_set_event_callback(on_driver_event);
    // Bit 0 from the port makes the vector 0x72 or 0x73. Unmasking comes last, once the handler is
    // in place.
    state().vector = kFirstBoardVector | (machine_in8(system_block().board_config_port) & 1);
    state().replaced_handler = machine_set_vector(state().vector, on_board_interrupt);
    machine_pic_unmask(state().vector);
}

void dvi_driver_unbind() {
    board_set_event_callback({});
    dvi_stop_input();
    // Masked while the handlers change over. The old handler is moved out, so each bind allows one
    // unbind.
    machine_pic_mask(state().vector);
    machine_set_vector(state().vector, std::move(state().replaced_handler));
    machine_pic_unmask(state().vector);
}

void dvi_field_count_sync() {
    restart_at_next_step(state().count);
    state().mark = 0;
}

uint32_t dvi_field_count() {
    return state().count;
}

uint32_t rtv_wait_fields(int count) {
    FieldState& fields = state();
    const uint32_t due = fields.mark + count;
    // With the mark at 10 and a count of 2, field 12 is due. At 12 the frame is in time; at 15 it
    // is late, and 15 becomes the mark, so lost time is not made up.
    if (count > 0 && fields.count > due) ++fields.late_frames;
    while (fields.count < due) rtv_read_or_idle();
    return fields.mark = fields.count;
}

void rtv_mark_frame_change() {
    state().mark = state().count;
}

uint32_t rtv_late_frames() {
    return state().late_frames;
}

void dvi_board_irq_sync() {
    restart_at_next_step(state().interrupt_count);
}

uint32_t dvi_board_irq_count() {
    return state().interrupt_count;
}

uint16_t dvi_board_status() {
    return state().status;
}

}  // namespace kestrel
