// The operand words of one packet, taken in order. Past their end every word reads as 0.
#pragma once

#include <span>

#include "platform/board/memory.h"

namespace kestrel {

// A plane as packets name it; its size follows later in the packet.
struct PlaneOperand {
    BoardAddress address = 0;
    int pitch = 0;

    Plane sized(int width, int height) const { return board_plane(address, pitch, width, height); }
};

class Operands {
public:
    explicit Operands(std::span<const uint16_t> words) : words_(words) {}

    uint16_t word() { return next_ < words_.size() ? words_[next_++] : 0; }
    int number() { return static_cast<int16_t>(word()); }
    uint8_t sample() { return static_cast<uint8_t>(word()); }
    void skip(std::size_t count) { next_ += count; }

    uint32_t address() {
        const uint32_t low = word();
        return low | uint32_t{word()} << 16;
    }

    PlaneOperand plane() {
        const PlaneOperand plane{address(), number()};
        skip(1);  // the step from sample to sample, always 1
        return plane;
    }

    BoardPicture picture() { return {address(), address(), address()}; }

private:
    std::span<const uint16_t> words_;
    std::size_t next_ = 0;
};

}  // namespace kestrel
