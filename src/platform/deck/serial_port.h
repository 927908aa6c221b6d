// Driving an 8250 serial port, for the time-code readers and the record deck. Bytes are paced by the
// machine's clock. A port with nothing behind it swallows what is sent.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/machine/clock.h"

namespace kestrel {

enum class SerialParity { None, Odd };

// Eight data bits and one stop bit, RTS on, interrupts off.
void serial_setup(std::uint16_t port, int baud, SerialParity parity = SerialParity::None);
// Returns when the last byte has been handed to the line.
void serial_send(std::uint16_t port, std::uint8_t byte);
void serial_send(std::uint16_t port, std::span<const std::uint8_t> bytes);
// Holds the line in the break condition, then lets it rest; the format is eight bits with odd parity
// afterwards.
void serial_send_break(std::uint16_t port);
std::optional<std::uint8_t> serial_receive(std::uint16_t port, Microseconds timeout);
// Forgets a byte that arrived unasked, or too late.
void serial_discard_input(std::uint16_t port);

}  // namespace kestrel
