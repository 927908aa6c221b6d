/*
 * Runs the machine's time, which moves on only when a program waits. The waiting functions all
 * come down to advance(), which steps to the next scheduled event, the next field or the caller's
 * limit, whichever is first, and runs the callbacks due there. Time and field count are shared,
 * while the callbacks are kept in machine_local storage. Ticks and the date are worked out from
 * the same time.
 */
#include "platform/machine/clock.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <limits>
#include <map>

#include "platform/machine/host.h"
#include "platform/machine/internal/core.h"
#include "platform/machine/internal/pacing.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr Microseconds kBiosTickLength = 54'925;
constexpr Microseconds kNoLimit = std::numeric_limits<Microseconds>::max();

struct Clock {
    static constexpr std::string_view kSharedName = "clock";
    std::atomic<std::int64_t> fields;
    std::atomic<Microseconds> time;
};

struct Timetable {
    std::multimap<Microseconds, std::function<void()>> events;
    std::deque<std::function<void()>> field_ticks;  // a deque, because a tick may add another
    std::function<void()> idle_action;
};

// Rounded up, so that a field's time never lies before its exact start.
Microseconds start_of_field(std::int64_t field) {
    const int rate = machine_field_rate();
    // At 60 fields a second, field 1 starts at 16,667 and not 16,666 microseconds.
    return (field * kMicrosecondsPerSecond + rate - 1) / rate;
}

void begin_next_field(Clock& clock, const Timetable& timetable) {
    machine_detail::await_next_field();
    // Time and count are set before the ticks run, so that they see the new field.
    clock.time = start_of_field(clock.fields + 1);
    ++clock.fields;
    // An index is used because adding to a deque invalidates iterators, though not the function
    // being run. A tick added here first runs in this same field.
    for (std::size_t i = 0; i < timetable.field_ticks.size(); ++i) timetable.field_ticks[i]();
    machine_detail::sound_speaker_field();
}

void run_due_events(const Clock& clock, Timetable& timetable) {
    while (!timetable.events.empty() && timetable.events.begin()->first <= clock.time) {
        // The event leaves the map before it is called, so it may schedule others. Those already
        // due run in this loop too, so an event that keeps rescheduling itself with no delay would
        // never let it end.
        timetable.events.extract(timetable.events.begin()).mapped()();
    }
}

// Goes on to whatever happens next, but not past `limit`.
void advance(Microseconds limit) {
    // This return leaves the clock where it was, which is why the timed waits loop until their
    // target is reached.
    if (machine_detail::deliver_interrupts()) return;
    Clock& clock = machine_shared<Clock>();
    Timetable& timetable = machine_local<Timetable>();

    const Microseconds next =
        timetable.events.empty() ? limit : std::min(limit, timetable.events.begin()->first);
    // An event exactly at the start of a field waits for the field to begin, so the field's ticks
    // run before it.
    if (next < start_of_field(clock.fields + 1)) {
        // An overdue event has a time in the past, and the maximum keeps the clock from going back
        // to it.
        clock.time = std::max(next, clock.time.load());
    } else {
        begin_next_field(clock, timetable);
    }
    run_due_events(clock, timetable);
    machine_detail::deliver_interrupts();
}

}  // namespace

int machine_field_rate() {
    return machine_settings().is_pal ? 50 : 60;
}

std::int64_t machine_fields() {
    return machine_shared<Clock>().fields;
}

Microseconds machine_time() {
    return machine_shared<Clock>().time;
}

void machine_wait() {
    advance(kNoLimit);
}

void machine_wait_fields(int count) {
    const std::int64_t target = machine_fields() + count;
    while (machine_fields() < target) advance(kNoLimit);
}

// A duration of 0 or less returns at once. The target is also the limit for advance(), so the wait
// can end in the middle of a field.
void machine_wait_time(Microseconds duration) {
    const Microseconds target = machine_time() + duration;
    while (machine_time() < target) advance(target);
}

void machine_idle() {
    if (const auto& action = machine_local<Timetable>().idle_action) action();
    // If await_input() returns false, one field is waited for, so that a loop round this call
    // still moves time on.
    if (!machine_detail::await_input()) machine_wait_fields(1);
}

void machine_on_idle(std::function<void()> action) {
    machine_local<Timetable>().idle_action = std::move(action);
}

// The event runs inside a later wait, not on its own; events due at the same time keep the order
// in which they were scheduled.
void machine_schedule(Microseconds delay, std::function<void()> event) {
    machine_local<Timetable>().events.emplace(machine_time() + delay, std::move(event));
}

void machine_on_field(std::function<void()> tick) {
    machine_local<Timetable>().field_ticks.push_back(std::move(tick));
}

std::uint32_t sys_ticks() {
    return static_cast<std::uint32_t>(machine_time() / kBiosTickLength);
}

void sys_wait_ticks(int count) {
    // Waits for a tick boundary, not a full length: at time 100,000, in tick 1, one tick ends at
    // 109,850, after 9,850 microseconds.
    machine_wait_time((Microseconds{sys_ticks()} + count) * kBiosTickLength - machine_time());
}

DateTime machine_date_time() {
    const std::time_t seconds = machine_shared<machine_detail::Installation>().local_seconds_at_start +
                                machine_time() / kMicrosecondsPerSecond;
    std::tm parts = {};
    // The starting seconds are already local, so gmtime_r splits them without applying a time zone
    // again.
    gmtime_r(&seconds, &parts);
    return {.year = parts.tm_year + 1900,
            .month = parts.tm_mon + 1,
            .day = parts.tm_mday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min,
            .second = parts.tm_sec,
            .weekday = parts.tm_wday};
}

}  // namespace kestrel
