/*
 * Drives a UART by reading and writing its registers through the machine's ports; the only state
 * is in the chip itself. serial_setup comes first for a port, since it sets the speed and format
 * that the other calls rely on. Sending and receiving poll the line status register and let the
 * machine's time pass between polls. A break rewrites the line format, so it belongs on ports that
 * use odd parity.
 */
#include "platform/deck/serial_port.h"

#include "platform/deck/uart.h"
#include "platform/machine/ports.h"

namespace kestrel {
namespace {

constexpr Microseconds kPollInterval = 100;
constexpr Microseconds kBreakTime = 2000;
constexpr Microseconds kRestAfterBreak = 200;
// A port without a UART reads as all ones and so seems to deliver bytes for ever.
constexpr int kMostStrayBytes = 64;

void write_register(std::uint16_t port, int offset, int value) {
    machine_out8(static_cast<std::uint16_t>(port + offset), static_cast<std::uint8_t>(value));
}

bool has_status(std::uint16_t port, std::uint8_t bit) {
    return (machine_in8(static_cast<std::uint16_t>(port + kUartLineStatus)) & bit) != 0;
}

}  // namespace

void serial_setup(std::uint16_t port, int baud, SerialParity parity) {
    // The baud rate must be above zero and no higher than kUartFastestBaud, or the divisor is
    // undefined or zero.
    const int divisor = kUartFastestBaud / baud;
    // While this bit is set, the data and interrupt registers hold the low and high halves of the
    // divisor. A divisor of 384 is written as 0x80 and then 0x01.
    write_register(port, kUartLineControl, kUartDivisorLatch);
    write_register(port, kUartData, divisor & 0xFF);
    write_register(port, kUartInterruptEnable, divisor >> 8);
    // Setting the format also closes the divisor latch, so the data register carries bytes again.
    write_register(port, kUartLineControl,
                   kUartEightBits | (parity == SerialParity::Odd ? kUartOddParity : 0));
    write_register(port, kUartModemControl, kUartRequestToSend);
    // This has to follow the closing of the latch; before it, the zero would overwrite the
    // divisor's high half.
    write_register(port, kUartInterruptEnable, 0);
}

// Waits without a time limit. A port without a UART reads as all ones, so it seems ready at once.
void serial_send(std::uint16_t port, std::uint8_t byte) {
    while (!has_status(port, kUartTransmitterEmpty)) machine_wait_time(kPollInterval);
    write_register(port, kUartData, byte);
}

void serial_send(std::uint16_t port, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) serial_send(port, byte);
}

void serial_send_break(std::uint16_t port) {
    // The break bit shares its register with the format, so both are written together.
    write_register(port, kUartLineControl, kUartEightBits | kUartOddParity | kUartBreak);
    machine_wait_time(kBreakTime);
    write_register(port, kUartLineControl, kUartEightBits | kUartOddParity);
    machine_wait_time(kRestAfterBreak);
}

std::optional<std::uint8_t> serial_receive(std::uint16_t port, Microseconds timeout) {
    const Microseconds deadline = machine_time() + timeout;
    while (!has_status(port, kUartDataReady)) {
        // The status is looked at before the clock, so even a timeout of zero picks up a byte that
        // is already waiting.
        if (machine_time() >= deadline) return std::nullopt;
        machine_wait_time(kPollInterval);
    }
    return machine_in8(static_cast<std::uint16_t>(port + kUartData));
}

void serial_discard_input(std::uint16_t port) {
    for (int count = 0; count < kMostStrayBytes && has_status(port, kUartDataReady); ++count) {
        // Reading the data register is what takes the byte away and clears the ready bit.
        machine_in8(static_cast<std::uint16_t>(port + kUartData));
    }
}

}  // namespace kestrel
