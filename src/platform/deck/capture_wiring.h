// The cables from the deck to the workstation. They exist only in the program that captures, which alone pays
// for decoding the tape.
#pragma once

#include <cstdint>

#include "platform/machine/settings.h"

namespace kestrel {

// The deck's picture and sound go to the board's digitiser and audio input. Using this links FFmpeg's
// libraries.
void deck_connect_board();

// Fits a time-code reader of that kind at an I/O port. `address` is what a reader on a shared line answers
// to: a number for ReaderKind::SerialAddressed, a letter for ReaderKind::SerialStream.
void deck_connect_reader(ReaderKind kind, std::uint16_t port, int address);

}  // namespace kestrel
