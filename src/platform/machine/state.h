// Where a module keeps its state: in the block that outlives every program, or in the running program.
// Both kinds start afresh when the workstation is switched on, so no module needs a reset function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

namespace kestrel {

namespace machine_detail {
// Changes at every switching on or off, which makes the cached addresses below stale.
inline std::uint32_t power_cycle = 1;
void* find_shared(std::string_view name, std::size_t size, void (*construct)(void*));
void own_local(std::shared_ptr<void> state);
}  // namespace machine_detail

// The one T that every program and the window share. T names itself:
//
//     struct BoardState {
//         static constexpr std::string_view kSharedName = "board";
//         int display_format = 4;
//         std::uint8_t memory[16 << 20];  // no initialiser: zero, and free until touched
//     };
//
// T holds no pointers, because each process sees the block at another address. Fields that the window
// uses while a program runs should be std::atomic.
template <typename T>
T& machine_shared() {
    static_assert(std::is_trivially_destructible_v<T> && std::is_standard_layout_v<T>);
    static T* state = nullptr;
    static std::uint32_t cycle = 0;
    if (cycle != machine_detail::power_cycle) {
        state = static_cast<T*>(
            machine_detail::find_shared(T::kSharedName, sizeof(T), [](void* place) { new (place) T; }));
        cycle = machine_detail::power_cycle;
    }
    return *state;
}

// The running program's one T, of any type, made on first use. Use it in place of a global variable: unit
// tests then get a fresh one with each workstation. A device model is such a T whose constructor claims its
// ports. Locals are destroyed, newest first, only when the workstation is switched off in this process.
template <typename T>
T& machine_local() {
    static T* state = nullptr;
    static std::uint32_t cycle = 0;
    if (cycle != machine_detail::power_cycle) {
        auto made = std::make_shared<T>();
        state = made.get();
        cycle = machine_detail::power_cycle;
        machine_detail::own_local(std::move(made));
    }
    return *state;
}

}  // namespace kestrel
