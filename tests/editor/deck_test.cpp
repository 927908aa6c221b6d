// The bytes that go to the record deck, and their way through the serial port.
#include <gtest/gtest.h>

#include "editor/deck/deck_control.h"
#include "platform/deck/uart.h"
#include "platform/machine/state.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

std::string text_of(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

SystemBlock block_at(int rate, uint32_t bcd_start, char mode = 'N') {
    SystemBlock block{};
    block.rates = TimeCodeRates::at(rate);
    block.deck_start_code = bcd_start;
    block.deck_mode[0] = mode;
    block.deck_mode[1] = 'P';
    block.deck_user_bits = 0xA1B2C3;
    return block;
}

TEST(DeckControl, BeforePlaySendsTheStartLabelAndUserBits) {
    const std::string bytes = text_of(ed_deck_bytes(0, block_at(25, 0x01000000), 250));
    EXPECT_EQ(bytes, "HNPQX\rKT\r01001000T\rKU\r00A1B2C3U\rH");
}

TEST(DeckControl, DropFrameLabelsSkipTheMissingOnes) {
    // 00:00:59:28 plus two frames is 00:01:00:02 on a drop-frame tape, 00:01:00:00 on another.
    const uint32_t start = 0x00005928;
    EXPECT_NE(text_of(ed_deck_bytes(0, block_at(30, start, 'O'), 2)).find("00010002T"), std::string::npos);
    EXPECT_NE(text_of(ed_deck_bytes(0, block_at(30, start, 'N'), 2)).find("00010000T"), std::string::npos);
}

TEST(DeckControl, OtherPhases) {
    const SystemBlock block = block_at(30, 0);
    EXPECT_EQ(text_of(ed_deck_bytes(1, block, 0)), "S\r");
    EXPECT_EQ(text_of(ed_deck_bytes(2, block, 0)), "H\r");
    EXPECT_TRUE(ed_deck_bytes(3, block, 0).empty());
    EXPECT_TRUE(ed_deck_bytes(4, block, 0).empty());
    EXPECT_TRUE(ed_deck_bytes(-1, block, 0).empty());
}

// Hears what the editor sends, at the deck's rate.
struct DeckAtTheLine : Uart {
    DeckAtTheLine() : Uart(0x3f8, kDeckBaud) {}
    void receive(uint8_t byte) override { heard.push_back(static_cast<char>(byte)); }
    std::string heard;
};

TEST(DeckControl, HookSetsThePortUpAndPacesBytesByTheClock) {
    TestWorkstation workstation;
    DeckAtTheLine& deck = machine_local<DeckAtTheLine>();
    machine_claim_ports(0x3f8, kUartPortCount, deck);
    system_block().reader_port = 0x3f8;
    ed_deck_hook(DeckPhase::Calibrate);
    const Microseconds before = machine_time();
    ed_deck_hook(DeckPhase::FirstFrameShown);
    ed_deck_hook(DeckPhase::AfterPlay);
    EXPECT_EQ(deck.heard, "S\rH\r");
    // Ten bits a byte at 19200 baud: four bytes cannot go faster than this.
    EXPECT_GE(machine_time() - before, 3 * 10 * kMicrosecondsPerSecond / kDeckBaud);
}

}  // namespace
}  // namespace kestrel
