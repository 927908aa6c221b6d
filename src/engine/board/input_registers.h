// The register sets that tell the digitiser where its picture goes. Without capture hardware these do
// nothing.
#pragma once

#include "engine/board/display.h"

namespace kestrel {

// Sends the live picture to capture slot 0 to 3.
void dvi_load_input_regs(int slot);
int dvi_input_status_bit();

// Points the digitiser at a live layout's picture, and sends it the system block's standard, sync mode,
// vertical start and field parity.
void dvi_start_input(BoardLayout layout);
void dvi_stop_input();

// The first line of the picture; bit 0 asks for PAL scaling.
void dvi_send_vertical_start(int start);

}  // namespace kestrel
