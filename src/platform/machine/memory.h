// Machine memory: what disk hardware can address. Conventional memory comes first and belongs to the running
// program; expanded memory (ems.h) follows it and outlives programs. Every address fits in 24 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kestrel {

using LinearAddress = std::uint32_t;

inline constexpr LinearAddress kConventionalMemorySize = 2 << 20;
inline constexpr LinearAddress kMachineMemorySize = 16 << 20;
// Never allocated: device models may keep mailboxes and tables at fixed addresses below this.
inline constexpr LinearAddress kReservedMemorySize = 64 << 10;

// The bytes at a linear address; empty when any of them lies outside machine memory.
std::span<std::uint8_t> machine_memory(LinearAddress address, std::size_t size);
// The linear address of a byte of machine memory; nothing for any other pointer.
std::optional<LinearAddress> machine_linear_address(const void* pointer);

// A zeroed block of conventional memory, aligned to 16 bytes. It is empty when there was no room.
class MachineBuffer {
public:
    MachineBuffer() = default;
    explicit MachineBuffer(std::size_t size);
    MachineBuffer(MachineBuffer&& other) noexcept;
    MachineBuffer& operator=(MachineBuffer&& other) noexcept;
    ~MachineBuffer();

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    LinearAddress address() const { return address_; }
    std::span<std::uint8_t> bytes() const { return machine_memory(address_, size_); }

private:
    void release();

    LinearAddress address_ = 0;
    std::size_t size_ = 0;
    std::uint32_t power_cycle_ = 0;
};

}  // namespace kestrel
