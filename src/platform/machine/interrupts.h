// Interrupt vectors and the two 8259 controllers, which answer at their usual ports. Each program starts with
// empty vectors and the masks that the BIOS leaves (only lines 0, 1, 2 and 14 open).
#pragma once

#include <cstdint>
#include <functional>

namespace kestrel {

inline constexpr std::uint16_t kPicMasterCommand = 0x20;
inline constexpr std::uint16_t kPicMasterMask = 0x21;
inline constexpr std::uint16_t kPicSlaveCommand = 0xA0;
inline constexpr std::uint16_t kPicSlaveMask = 0xA1;
inline constexpr std::uint8_t kPicEndOfInterrupt = 0x20;
inline constexpr std::uint8_t kPicEndOfLine = 0x60;  // plus the line, 0 to 7
inline constexpr int kPicCascadeLine = 2;
inline constexpr std::uint8_t kPicMasterFirstVector = 0x08;
inline constexpr std::uint8_t kPicSlaveFirstVector = 0x70;

constexpr std::uint8_t machine_irq_vector(int irq) {
    return static_cast<std::uint8_t>(irq < 8 ? kPicMasterFirstVector + irq : kPicSlaveFirstVector + irq - 8);
}

using InterruptHandler = std::function<void()>;

// Installs a handler and returns the one that it replaces (empty when there was none).
InterruptHandler machine_set_vector(std::uint8_t vector, InterruptHandler handler);

// For device models: requests line 0 to 15. The handler runs in a wait, as soon as the line is unmasked and
// its last interrupt has been ended through the command port. A request without a handler is dropped.
void machine_raise_irq(int irq);

// The controller commands that every driver needs, by vector.
void machine_pic_mask(std::uint8_t vector);
void machine_pic_unmask(std::uint8_t vector);  // opens the cascade line too, for the slave
void machine_pic_end_interrupt(std::uint8_t vector);

}  // namespace kestrel
