// The board's I/O ports: four channels that move data between the host and board memory. Each has a data port
// and, two further on, a command port whose words carry a command in the low byte and an address byte above
// it.
#pragma once

#include <cstdint>

namespace kestrel {

constexpr uint16_t kBoardPortA = 0x2E0;
constexpr uint16_t kBoardPortB = 0x2E4;
constexpr uint16_t kBoardPortC = 0x2E8;
constexpr uint16_t kBoardPortD = 0x2EC;
constexpr uint16_t kBoardCommandPortOffset = 2;
// Bit 0 reads 0 for IRQ 10 and 1 for IRQ 11.
constexpr uint16_t kBoardConfigPort = 0x2F0;

enum class ChannelCommand : uint8_t {
    AddressLowA = 0x50,
    AddressLow = 0x40,
    AddressLowD = 0xC0,
    AddressMiddle = 0x01,
    Open = 0x82,  // with the address's high byte
    OpenReadC = 0x92,
    Close = 0x83,
};

// For the board's own start-up.
void board_claim_ports();

}  // namespace kestrel
