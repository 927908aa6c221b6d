// The workstation's one clock, counted in video fields. Time passes only inside the waits below, and device
// events and interrupt handlers run only there, so every loop that polls must call one of them.
#pragma once

#include <cstdint>
#include <functional>

namespace kestrel {

using Microseconds = std::int64_t;
inline constexpr Microseconds kMicrosecondsPerSecond = 1'000'000;

// 60, or 50 in a PAL studio.
int machine_field_rate();
// Fields and time since the workstation was switched on. Both run on across hand-overs.
std::int64_t machine_fields();
Microseconds machine_time();

// The body of a polling loop: returns after pending interrupts, else the next device event, else the next
// field.
void machine_wait();
// Returns after that many field boundaries, or that much time.
void machine_wait_fields(int count);
void machine_wait_time(Microseconds duration);
// The wait of a program that has nothing to do until the user acts. Returns when input has arrived, else
// after the next field. Test drivers take it as the sign that the last input has been dealt with.
void machine_idle();

// For device models. Both last until the program ends, and neither callback may wait.
// Runs `event` once, `delay` from now; events that are due together run in the order of scheduling.
void machine_schedule(Microseconds delay, std::function<void()> event);
// Runs `tick` at the start of every field. A device that must move on while its model is not loaded derives
// its state from machine_fields() instead.
void machine_on_field(std::function<void()> tick);

// BIOS ticks (18.2 a second) since switching on; the count never falls back at midnight.
std::uint32_t sys_ticks();
void sys_wait_ticks(int count);

// The calendar, for file stamps and reports: the host's local time at switching on plus machine_time().
struct DateTime {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 is Sunday
};
DateTime machine_date_time();

}  // namespace kestrel
