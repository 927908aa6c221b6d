/*
 * Keeps machine memory in one shared array and hands out blocks of its conventional part. A
 * MachineBuffer takes the first gap that fits, enters it in this process's list of blocks and
 * removes it again on release. Each block remembers the power cycle in which it was made, because
 * a new cycle empties the list while old buffers still exist.
 */
#include "platform/machine/memory.h"

#include <algorithm>
#include <utility>

#include "platform/machine/internal/first_fit.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr std::size_t kParagraphSize = 16;

struct Memory {
    static constexpr std::string_view kSharedName = "memory";
    std::uint8_t bytes[kMachineMemorySize];
};

// Start and size of each buffer in use.
using Allocations = std::map<std::size_t, std::size_t>;

// The buffers of this process. They outlast the locals, whose destructors may still release some.
Allocations& allocations() {
    static Allocations& blocks = *new Allocations;
    static std::uint32_t cycle = 0;
    if (std::exchange(cycle, machine_detail::power_cycle) != machine_detail::power_cycle) blocks.clear();
    return blocks;
}

}  // namespace

std::span<std::uint8_t> machine_memory(LinearAddress address, std::size_t size) {
    // Subtracting instead of adding keeps a huge size from wrapping past the check.
    if (address > kMachineMemorySize || size > kMachineMemorySize - address) return {};
    return {machine_shared<Memory>().bytes + address, size};
}

std::optional<LinearAddress> machine_linear_address(const void* pointer) {
    // A pointer below the array wraps to a huge offset, so one comparison rejects both sides.
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(pointer) -
                                  reinterpret_cast<std::uintptr_t>(machine_shared<Memory>().bytes);
    if (offset >= kMachineMemorySize) return std::nullopt;
    return static_cast<LinearAddress>(offset);
}

MachineBuffer::MachineBuffer(std::size_t size) {
    if (size == 0 || size > kConventionalMemorySize) return;
    // A size of 17 takes (17 + 15) / 16 * 16 = 32 bytes, though size_ keeps 17.
    const std::size_t rounded = (size + kParagraphSize - 1) / kParagraphSize * kParagraphSize;
    const auto start =
        machine_detail::first_fit(allocations(), kReservedMemorySize, kConventionalMemorySize, rounded);
    if (!start) return;
    allocations()[*start] = rounded;
    address_ = static_cast<LinearAddress>(*start);
    size_ = size;
    power_cycle_ = machine_detail::power_cycle;
    std::ranges::fill(bytes(), 0);
}

MachineBuffer::MachineBuffer(MachineBuffer&& other) noexcept {
    *this = std::move(other);
}

MachineBuffer& MachineBuffer::operator=(MachineBuffer&& other) noexcept {
    if (this == &other) return *this;
    release();
    address_ = std::exchange(other.address_, 0);
    // With its size at 0, the source's destructor leaves the block alone.
    size_ = std::exchange(other.size_, 0);
    power_cycle_ = other.power_cycle_;
    return *this;
}

MachineBuffer::~MachineBuffer() {
    release();
}

void MachineBuffer::release() {
    // After a new power cycle the same address may belong to another buffer, whose entry must
    // stay.
    if (size_ != 0 && power_cycle_ == machine_detail::power_cycle) allocations().erase(address_);
    size_ = 0;
}

}  // namespace kestrel
