/*
 * The serial port is played out against the machine's clock without any background work. A written
 * byte reaches receive() at once but keeps the transmitter busy for as long as it would take on
 * the line, and reply() queues bytes with future arrival times. Reads of the data and status
 * registers compare those times with the clock, so a polling program sees the line's real pace.
 */
#include "platform/deck/uart.h"

#include <algorithm>

namespace kestrel {
namespace {

constexpr int kBitsPerByte = 10;  // with the start and stop bits

}  // namespace

Uart::Uart(std::uint16_t base, int far_end_baud) : base_(base), far_end_baud_(far_end_baud) {
    machine_claim_ports(base, kUartPortCount, *this);
}

std::uint8_t Uart::read8(std::uint16_t port) {
    switch (port - base_) {
        case kUartData: {
            // Reading too early gives 0 and leaves the byte queued.
            if (!byte_has_arrived()) return 0;
            const std::uint8_t byte = arrivals_.front().byte;
            arrivals_.pop_front();
            return byte;
        }
        case kUartLineControl: return line_control_;
        case kUartLineStatus:
            return static_cast<std::uint8_t>(
                (byte_has_arrived() ? kUartDataReady : 0) |
                (machine_time() >= transmitter_free_ ? kUartTransmitterEmpty : 0));
        default: return 0;
    }
}

void Uart::write8(std::uint16_t port, std::uint8_t value) {
    const bool latch = (line_control_ & kUartDivisorLatch) != 0;
    const int offset = port - base_;
    if (offset == kUartLineControl) {
        // Only the change from off to on counts: 0x03 to 0x43 is a break, and writing 0x43 again
        // is not.
        if ((value & ~line_control_ & kUartBreak) != 0) receive_break();
        line_control_ = value;
    } else if (offset == kUartData && latch) {
        divisor_low_ = value;
    } else if (offset == kUartInterruptEnable && latch) {
        divisor_high_ = value;
    } else if (offset == kUartData) {
        transmit(value);
    }
}

void Uart::reply(std::span<const std::uint8_t> bytes) {
    // A reply starts once the program's own byte has gone out and earlier replies are in.
    Microseconds time = std::max(transmitter_free_, arrivals_.empty() ? 0 : arrivals_.back().time);
    for (const std::uint8_t byte : bytes) {
        time += byte_time();
        arrivals_.push_back({time, byte});
    }
}

int Uart::baud() const {
    // A divisor of 12 gives 9600 baud. One of 0 counts as 1, which avoids dividing by zero.
    return kUartFastestBaud / std::max(divisor_high_ << 8 | divisor_low_, 1);
}

Microseconds Uart::byte_time() const {
    const int bits = kBitsPerByte + ((line_control_ & kUartOddParity) != 0 ? 1 : 0);
    return bits * kMicrosecondsPerSecond / baud();
}

bool Uart::byte_has_arrived() const {
    return !arrivals_.empty() && arrivals_.front().time <= machine_time();
}

void Uart::transmit(std::uint8_t byte) {
    // A byte written early waits behind the one still going out. This is set before receive()
    // runs, because a reply made there is timed from it.
    transmitter_free_ = std::max(transmitter_free_, machine_time()) + byte_time();
    if (baud() == far_end_baud_) receive(byte);
}

}  // namespace kestrel
