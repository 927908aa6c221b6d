// When a program may go on to the next field: at once, when real time has caught up, or when a driver lets
// it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace kestrel::machine_detail {

enum Turn : std::uint32_t { kProgramsTurn, kParkedAtField, kParkedIdle };

struct Pacing {
    static constexpr std::string_view kSharedName = "pacing";
    std::atomic<bool> paced;
    std::atomic<bool> lock_step;
    std::atomic<bool> stop_requested;
    // The user closed the window: the programs are asked to end as their own Exit would.
    std::atomic<bool> close_requested;
    std::atomic<std::uint32_t> input_arrived;

    std::atomic<std::uint32_t> turn;
    std::atomic<std::int64_t> last_field;
    std::atomic<bool> park_when_idle;

    // The host time at which field 0 would have begun; 0 until the first paced field.
    std::atomic<std::int64_t> origin_nanoseconds;
    std::atomic<std::int64_t> late_fields;
};

// Sleeping on a word of the shared block, across processes. The sleep may end early.
void sleep_while_equal(std::atomic<std::uint32_t>& word, std::uint32_t value, std::chrono::nanoseconds limit);
void wake_sleepers(std::atomic<std::uint32_t>& word);

// Ends the program when the workstation is being switched off.
void obey_stop_request();
// Blocks until the next field may begin.
void await_next_field();
// Blocks until input arrives (true) or it is time to go on to the next field.
bool await_input();

}  // namespace kestrel::machine_detail
