// The engine's hold on the board's driver and interrupt, and the field counts that they keep.
#pragma once

#include <cstdint>

namespace kestrel {

void dvi_driver_bind();
void dvi_driver_unbind();

// Waits for the next field and counts from there.
void dvi_field_count_sync();
uint32_t dvi_field_count();

// Keeps reading ahead until `count` fields have passed since the last such wait or sync; returns the count.
uint32_t rtv_wait_fields(int count);
// A frame has changed on the monitor: the next wait counts from now. A frame that was late to show, as when
// its sound had to be read first, thus still shows for its whole time, and its sound with it.
void rtv_mark_frame_change();
// How often that wait found its time already past, since the engine started.
uint32_t rtv_late_frames();

// The same count by the board's own interrupt, and the status word that came with the last one.
void dvi_board_irq_sync();
uint32_t dvi_board_irq_count();
uint16_t dvi_board_status();

}  // namespace kestrel
