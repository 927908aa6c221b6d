/*
 * Sends each port access to the device that claimed the port, or to an empty slot. The default
 * word and block transfers of PortDevice are built from smaller ones, and the second byte of a
 * word goes back over the bus, so one word can reach two devices.
 */
#include "platform/machine/ports.h"

#include <vector>

#include "platform/machine/internal/core.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

class EmptySlot : public PortDevice {
public:
    // A word read here also gives all ones if the next port is unclaimed.
    std::uint8_t read8(std::uint16_t) override { return 0xFF; }
    void write8(std::uint16_t, std::uint8_t) override {}
};

struct Claim {
    int first;
    int count;
    PortDevice* device;
};

struct Bus {
    std::vector<Claim> claims;
    EmptySlot empty_slot;
};

// Searches from the newest claim to the oldest, so a later one hides an earlier one. A claim of 2
// ports from 0x20 covers 0x20 and 0x21.
PortDevice& device_at(std::uint16_t port) {
    machine_detail::fit_interrupt_controllers();
    Bus& bus = machine_local<Bus>();
    for (auto claim = bus.claims.rbegin(); claim != bus.claims.rend(); ++claim) {
        if (port >= claim->first && port < claim->first + claim->count) return *claim->device;
    }
    return bus.empty_slot;
}

}  // namespace

std::uint16_t PortDevice::read16(std::uint16_t port) {
    // Kept in its own statement so that the low port is read first; the operands of | have no
    // fixed order.
    const std::uint8_t low = read8(port);
    return static_cast<std::uint16_t>(low | machine_in8(port + 1) << 8);
}

// Writing 0x1234 to port 0x40 sends 0x34 there and then 0x12 to 0x41.
void PortDevice::write16(std::uint16_t port, std::uint16_t value) {
    write8(port, static_cast<std::uint8_t>(value));
    machine_out8(port + 1, static_cast<std::uint8_t>(value >> 8));
}

// An odd size still reads a whole last word and drops its high byte: 3 bytes take two reads.
void PortDevice::read_block(std::uint16_t port, std::span<std::uint8_t> data) {
    for (std::size_t i = 0; i < data.size(); i += 2) {
        const std::uint16_t word = read16(port);
        data[i] = static_cast<std::uint8_t>(word);
        if (i + 1 < data.size()) data[i + 1] = static_cast<std::uint8_t>(word >> 8);
    }
}

void PortDevice::write_block(std::uint16_t port, std::span<const std::uint8_t> data) {
    for (std::size_t i = 0; i < data.size(); i += 2) {
        // An odd last byte goes out as a word with a zero high byte.
        const std::uint8_t high = i + 1 < data.size() ? data[i + 1] : 0;
        write16(port, static_cast<std::uint16_t>(data[i] | high << 8));
    }
}

void machine_claim_ports(std::uint16_t first, int count, PortDevice& device) {
    machine_local<Bus>().claims.push_back({first, count, &device});
}

std::uint8_t machine_in8(std::uint16_t port) {
    return device_at(port).read8(port);
}

std::uint16_t machine_in16(std::uint16_t port) {
    return device_at(port).read16(port);
}

void machine_out8(std::uint16_t port, std::uint8_t value) {
    device_at(port).write8(port, value);
}

void machine_out16(std::uint16_t port, std::uint16_t value) {
    device_at(port).write16(port, value);
}

void machine_in_block(std::uint16_t port, std::span<std::uint8_t> data) {
    device_at(port).read_block(port, data);
}

void machine_out_block(std::uint16_t port, std::span<const std::uint8_t> data) {
    device_at(port).write_block(port, data);
}

}  // namespace kestrel
