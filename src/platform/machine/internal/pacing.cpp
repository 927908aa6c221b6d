/*
 * Holds a waiting program back until it may go on. Before each field await_next_field() obeys a
 * stop request, then parks in lock-step, then sleeps until real time has caught up; await_input()
 * is the idle counterpart, which input cuts short. The state lies in the shared Pacing, and both
 * sides sleep on its words through futexes.
 */
#include "platform/machine/internal/pacing.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

#include "platform/machine/clock.h"
#include "platform/machine/host.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace machine_detail {
namespace {

using std::chrono::nanoseconds;

// A program that falls further behind than this gives the time up instead of racing to make it good.
constexpr int kMostFieldsToCatchUp = 6;

nanoseconds host_time() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

nanoseconds length_of_fields(std::int64_t count) {
    // Multiplying before dividing keeps rounding from adding up: 60 fields at 60 a second make
    // exactly one second, while 60 single lengths of 16,666,666 ns would fall 40 ns short.
    return nanoseconds(std::chrono::seconds(count)) / machine_field_rate();
}

// Negative when the next field is overdue.
nanoseconds time_to_next_field(const Pacing& pacing) {
    if (pacing.origin_nanoseconds == 0) return nanoseconds(0);
    return nanoseconds(pacing.origin_nanoseconds) + length_of_fields(machine_fields() + 1) - host_time();
}

void keep_real_time(Pacing& pacing) {
    if (pacing.origin_nanoseconds != 0) std::this_thread::sleep_for(time_to_next_field(pacing));
    const nanoseconds lateness = -time_to_next_field(pacing);
    if (lateness > length_of_fields(1)) ++pacing.late_fields;
    // Moving the origin makes the next field due now. At 60 a second, a program 50 ms late keeps
    // its origin and skips sleeping until it has caught up; one 120 ms late, over six fields, has
    // the delay written off.
    if (pacing.origin_nanoseconds == 0 || lateness > length_of_fields(kMostFieldsToCatchUp)) {
        pacing.origin_nanoseconds = (host_time() - length_of_fields(machine_fields() + 1)).count();
    }
}

void park(Pacing& pacing, Turn reason) {
    // The reason must be stored before the wake-up, as the driver reads it then. The loop is
    // needed because a sleep may end early.
    pacing.turn = reason;
    wake_sleepers(pacing.turn);
    while (pacing.turn == reason && !pacing.stop_requested) {
        sleep_while_equal(pacing.turn, reason, std::chrono::seconds(1));
    }
    obey_stop_request();
}

}  // namespace

void sleep_while_equal(std::atomic<std::uint32_t>& word, std::uint32_t value, nanoseconds limit) {
    if (limit <= nanoseconds(0)) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
    const timespec timeout = {seconds.count(), (limit - seconds).count()};
    // The kernel sleeps only if the word still holds `value`, so a change made just before the
    // call is not missed. The plain, not the private, operation is used because the sleepers are
    // in different processes.
    syscall(SYS_futex, &word, FUTEX_WAIT, value, &timeout, nullptr, 0);
}

void wake_sleepers(std::atomic<std::uint32_t>& word) {
    syscall(SYS_futex, &word, FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

void obey_stop_request() {
    if (machine_shared<Pacing>().stop_requested) machine_exit(kExitSuccess);
}

void await_next_field() {
    Pacing& pacing = machine_shared<Pacing>();
    obey_stop_request();
    while (pacing.lock_step && machine_fields() >= pacing.last_field) park(pacing, kParkedAtField);
    if (pacing.paced) keep_real_time(pacing);
}

bool await_input() {
    Pacing& pacing = machine_shared<Pacing>();
    // Taking the flag resets it, so several wake-ups before this point count as one.
    if (pacing.input_arrived.exchange(0) != 0) return true;
    if (pacing.lock_step) {
        if (pacing.park_when_idle) park(pacing, kParkedIdle);
    } else if (pacing.paced) {
        sleep_while_equal(pacing.input_arrived, 0, time_to_next_field(pacing));
    }
    return pacing.input_arrived.exchange(0) != 0;
}

}  // namespace machine_detail

using machine_detail::Pacing;

void machine_set_paced(bool paced) {
    Pacing& pacing = machine_shared<Pacing>();
    // Starts real time afresh at the next paced field; otherwise fields passed at another speed
    // would count as a lead or a delay.
    pacing.origin_nanoseconds = 0;
    pacing.paced = paced;
}

void machine_request_close() {
    machine_shared<Pacing>().close_requested = true;
    machine_wake();
}

bool machine_close_requested() {
    return machine_shared<Pacing>().close_requested;
}

void machine_withdraw_close() {
    machine_shared<Pacing>().close_requested = false;
}

std::int64_t machine_late_fields() {
    return machine_shared<Pacing>().late_fields;
}

void machine_wake() {
    Pacing& pacing = machine_shared<Pacing>();
    // Set before the wake-up, so that a program about to sleep sees it and does not.
    pacing.input_arrived = 1;
    machine_detail::wake_sleepers(pacing.input_arrived);
}

}  // namespace kestrel
