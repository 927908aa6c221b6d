// The I/O bus. Drivers read and write ports; device models claim them. An unclaimed port reads as all ones.
#pragma once

#include <cstdint>
#include <span>

namespace kestrel {

std::uint8_t machine_in8(std::uint16_t port);
std::uint16_t machine_in16(std::uint16_t port);
void machine_out8(std::uint16_t port, std::uint8_t value);
void machine_out16(std::uint16_t port, std::uint16_t value);
// Repeated word transfers through one port.
void machine_in_block(std::uint16_t port, std::span<std::uint8_t> data);
void machine_out_block(std::uint16_t port, std::span<const std::uint8_t> data);

// A device model's side of the bus. By default a word is two bytes at neighbouring ports and a block is a run
// of words; a device with a data port overrides those to move its data in one piece.
class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual std::uint8_t read8(std::uint16_t port) = 0;
    virtual void write8(std::uint16_t port, std::uint8_t value) = 0;
    virtual std::uint16_t read16(std::uint16_t port);
    virtual void write16(std::uint16_t port, std::uint16_t value);
    virtual void read_block(std::uint16_t port, std::span<std::uint8_t> data);
    virtual void write_block(std::uint16_t port, std::span<const std::uint8_t> data);
};

// Gives `count` ports to a device that lives as long as the program (a machine_local). A later claim wins.
void machine_claim_ports(std::uint16_t first, int count, PortDevice& device);

}  // namespace kestrel
