// The serial line to the readers: bytes take their time on the machine's clock, and only a far end at the
// same speed hears them.
#include <gtest/gtest.h>

#include <array>

#include "platform/deck/capture_wiring.h"
#include "platform/deck/serial_port.h"
#include "platform/deck/transport.h"
#include "platform/machine/clock.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr std::uint16_t kPort = 0x2F8;

TEST(SerialLineTest, AnswersArriveAtTheLinesPace) {
    TestWorkstation workstation;
    deck_connect_reader(ReaderKind::SerialDeck, kPort, 0);
    serial_setup(kPort, 19200);
    const Microseconds start = machine_time();
    serial_send(kPort, std::array<std::uint8_t, 2>{'R', '\r'});
    int received = 0;
    Microseconds first = 0;
    Microseconds last = 0;
    while (serial_receive(kPort, 20'000)) {
        if (received == 0) first = machine_time();
        last = machine_time();
        ++received;
    }
    EXPECT_EQ(received, 17);
    const Microseconds byte_time = 10 * kMicrosecondsPerSecond / 19200;
    EXPECT_GE(first - start, 2 * byte_time);
    EXPECT_GE(last - first, 15 * byte_time);
    EXPECT_LE(last - first, 17 * byte_time);
}

TEST(SerialLineTest, AReaderAtAnotherSpeedHearsNothing) {
    TestWorkstation workstation;
    deck_connect_reader(ReaderKind::SerialDeck, kPort, 0);
    serial_setup(kPort, 9600);
    serial_send(kPort, std::array<std::uint8_t, 2>{'R', '\r'});
    EXPECT_EQ(serial_receive(kPort, 50'000), std::nullopt);
}

}  // namespace
}  // namespace kestrel
