// The six kinds of time-code reader. Each answers, in its own wire format, with the code of the frame that is
// passing the deck's head at the moment it is read.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/machine/ports.h"

namespace kestrel {

// The present code in binary-coded decimal. Without code each field holds kNoCodeDigit, which is no digit.
struct BcdCode {
    static constexpr std::uint8_t kNoCodeDigit = 0x0F;

    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
    std::uint8_t frames = 0;
    bool drop_frame = false;
    bool present = false;

    static BcdCode from_deck();
};

std::unique_ptr<PortDevice> make_reader_card(std::uint16_t base);
std::unique_ptr<PortDevice> make_polled_reader(std::uint16_t base);
std::unique_ptr<PortDevice> make_numbered_reader(std::uint16_t base, int number);
std::unique_ptr<PortDevice> make_visca_deck(std::uint16_t base);
std::unique_ptr<PortDevice> make_break_addressed_reader(std::uint16_t base, char letter);
std::unique_ptr<PortDevice> make_answering_reader(std::uint16_t base);

}  // namespace kestrel
