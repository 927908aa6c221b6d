/*
 * Turns a phase of a play into the bytes that the record deck gets over the serial port. The hook
 * fetches the system block and the play request's start frame, a builder that touches no hardware
 * makes the byte string, and the whole string goes to the reader port in one call. The port has to
 * be set up by the Calibrate phase before the other phases send through it.
 */
#include "editor/deck/deck_control.h"

#include <string_view>

#include "platform/deck/serial_port.h"

namespace kestrel {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;

int from_bcd(uint32_t code, int byte) {
    const int value = static_cast<int>((code >> (8 * byte)) & 0xff);
    return (value >> 4) * 10 + (value & 0x0f);
}

void put(std::vector<uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Eight ASCII digits, hours first, with no separators. At 30 frames a second without drop frame, a
// deck start code of 0x01000010 is one hour and 10 frames; a start frame of 25 makes that 35
// frames, so the result is "01000105".
std::vector<uint8_t> time_code_digits(const SystemBlock& block, uint32_t start_frame) {
    const TimeCodeRates& rates = block.rates;
    const int32_t fps = rates.per_second;
    const int32_t fpm = rates.per_minute;
    const int32_t fph = rates.per_hour;
    const uint32_t code = block.deck_start_code;
    const TimeCode base =
        from_bcd(code, 3) * fph + from_bcd(code, 2) * fpm + from_bcd(code, 1) * fps + from_bcd(code, 0);
    // Drop-frame labels skip numbers, so a count of frames cannot simply be added to them.
    const bool drop_frame = block.deck_mode[0] == 'O';
    const TimeCode label = drop_frame ? tc_add_frames(base, static_cast<int32_t>(start_frame), fps)
                                      : base + static_cast<TimeCode>(start_frame);
    const int32_t values[] = {label / fph / 10,      label / fph % 10,        (label / fpm % 60) / 10,
                              label / fpm % 60 % 10, (label / fps % 60) / 10, label / fps % 60 % 10,
                              (label % fps) / 10,    label % fps % 10};
    std::vector<uint8_t> digits;
    for (const int32_t value : values) digits.push_back(static_cast<uint8_t>('0' + value));
    return digits;
}

std::vector<uint8_t> hex_digits(uint32_t value) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::vector<uint8_t> digits;
    for (int shift = 28; shift >= 0; shift -= 4)
        digits.push_back(static_cast<uint8_t>(kHex[(value >> shift) & 0xf]));
    return digits;
}

}  // namespace

std::vector<uint8_t> ed_deck_bytes(int phase, const SystemBlock& block, uint32_t start_frame) {
    std::vector<uint8_t> bytes;
    const auto command = [&](std::string_view text) {
        put(bytes, text);
        bytes.push_back(kCarriageReturn);
    };
    switch (static_cast<DeckPhase>(phase)) {
        case DeckPhase::FirstFrameShown: command("S"); break;
        case DeckPhase::AfterPlay: command("H"); break;
        case DeckPhase::BeforePlay: {
            // The line stays open here: mode bytes 'O' and '1' would make it "HO1QX" and a
            // carriage return.
            put(bytes, "H");
            bytes.push_back(static_cast<uint8_t>(block.deck_mode[0]));
            bytes.push_back(static_cast<uint8_t>(block.deck_mode[1]));
            command("QX");
            command("KT");
            const std::vector<uint8_t> code = time_code_digits(block, start_frame);
            bytes.insert(bytes.end(), code.begin(), code.end());
            command("T");
            command("KU");
            const std::vector<uint8_t> user = hex_digits(block.deck_user_bits);
            bytes.insert(bytes.end(), user.begin(), user.end());
            command("U");
            // Sent without a carriage return, so the next phase's bytes finish this line: when
            // FirstFrameShown follows, the deck receives "HS" and the return.
            put(bytes, "H");
            break;
        }
        default: break;
    }
    return bytes;
}

void ed_deck_hook(DeckPhase phase) {
    const SystemBlock& block = system_block();
    if (phase == DeckPhase::Calibrate) {
        serial_setup(block.reader_port, kDeckBaud);
        return;
    }
    serial_send(block.reader_port, ed_deck_bytes(static_cast<int>(phase), block, rtv_request().start));
}

}  // namespace kestrel
