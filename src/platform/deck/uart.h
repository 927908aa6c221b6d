// A model of the 8250 serial port: its registers, and a line on which each byte takes its real time.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "platform/machine/clock.h"
#include "platform/machine/ports.h"

namespace kestrel {

// Registers, from the base port.
inline constexpr int kUartData = 0;             // the divisor's low byte while the latch is on
inline constexpr int kUartInterruptEnable = 1;  // its high byte
inline constexpr int kUartLineControl = 3;
inline constexpr int kUartModemControl = 4;
inline constexpr int kUartLineStatus = 5;
inline constexpr int kUartPortCount = 8;

inline constexpr std::uint8_t kUartEightBits = 0x03;
inline constexpr std::uint8_t kUartOddParity = 0x08;
inline constexpr std::uint8_t kUartBreak = 0x40;
inline constexpr std::uint8_t kUartDivisorLatch = 0x80;
inline constexpr std::uint8_t kUartRequestToSend = 0x02;
inline constexpr std::uint8_t kUartDataReady = 0x01;
inline constexpr std::uint8_t kUartTransmitterEmpty = 0x20;
inline constexpr int kUartFastestBaud = 115200;  // at divisor 1

// The equipment at the far end of the line derives from this. It must live as long as the program. A test
// that wants to see what a program sends records the bytes in receive().
class Uart : public PortDevice {
public:
    // The far end hears only what is sent at its own baud rate.
    Uart(std::uint16_t base, int far_end_baud);

    std::uint8_t read8(std::uint16_t port) final;
    void write8(std::uint16_t port, std::uint8_t value) final;

protected:
    virtual void receive(std::uint8_t byte) = 0;
    virtual void receive_break() {}
    // The bytes reach the program one by one, after those that are still on their way.
    void reply(std::span<const std::uint8_t> bytes);

private:
    struct Arrival {
        Microseconds time = 0;
        std::uint8_t byte = 0;
    };

    int baud() const;
    Microseconds byte_time() const;
    bool byte_has_arrived() const;
    void transmit(std::uint8_t byte);

    std::uint16_t base_;
    int far_end_baud_;
    std::uint8_t divisor_low_ = 0;
    std::uint8_t divisor_high_ = 0;
    std::uint8_t line_control_ = 0;
    Microseconds transmitter_free_ = 0;
    std::deque<Arrival> arrivals_;
};

}  // namespace kestrel
