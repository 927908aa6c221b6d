// Starting and stopping the record deck in step with a play, through the serial port that the system block
// names. What the commands mean is the deck's business: the editor forwards the set-up values it is given.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "media/system_block.h"

namespace kestrel {

constexpr int kDeckBaud = 19200;

// The bytes of one phase of a play that begins at `start_frame`; none for a phase that sends nothing.
std::vector<uint8_t> ed_deck_bytes(int phase, const SystemBlock& block, uint32_t start_frame);

// The engine's deck hook. Calibration only sets the port up: the port itself paces the bytes by the
// machine's clock, so no busy loop has to be measured.
void ed_deck_hook(DeckPhase phase);

}  // namespace kestrel
