// The workstation from the outside: for the window, test drivers and fixtures, never for programs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/machine/program.h"
#include "platform/machine/settings.h"

namespace kestrel {

// Makes a fresh shared block, which programs started from this process inherit. One workstation at a time.
bool machine_switch_on(const std::string& studio_folder, const StudioSettings& settings);
void machine_switch_off();
bool machine_is_on();

// Paced, the waits sleep to keep real time. A new workstation is unpaced.
void machine_set_paced(bool paced);
// How many paced fields began more than a field late.
std::int64_t machine_late_fields();
// Asks the running program, and those that it hands over to, to end as their own Exit or Quit would, as a
// close of the window does. The request stands until the last one ends or one of them withdraws it.
void machine_request_close();
// Ends a program's machine_idle(). Call it after adding input.
void machine_wake();

// For a program that runs inside this process: what to do at each machine_idle(), and in place of an exec.
void machine_on_idle(std::function<void()> action);
void machine_divert_exec(std::function<void(std::string_view program, const Arguments& arguments)> receiver);

// What the last program gave to machine_exit().
std::string machine_last_message();

struct ProgramEnd {
    std::string program;  // the one that ran last
    int exit_code = 0;
    int signal = 0;  // not 0: it crashed
    std::string message;

    // "ks3 crashed (Segmentation fault)"; empty when it did not.
    std::string crash_report() const;
};

// In lock-step a program runs only inside ProgramProcess::run(), which makes its behaviour repeatable.
enum class Stepping { Free, LockStep };
enum class StopAt { Field, FieldOrIdle };
enum class RunResult { ReachedField, Idle, Ended, Hung };

// A program started from the outside, and all those that it hands over to.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess() { stop(); }

    // `command` is the program's name and its arguments, with blanks between.
    bool start(std::string_view command, Stepping stepping);
    // Nothing while it is still running.
    const std::optional<ProgramEnd>& end();

    // Lock-step: lets the program run until it would leave field `last_field`, or until it goes idle.
    RunResult run(std::int64_t last_field, StopAt stop_at);

    // Ends it at its next wait, between disk operations; or at once when it does not reach one soon.
    void stop();
    // Ends it at once, as a crash would.
    void kill();

private:
    RunResult await_pause();
    void collect(bool block);

    int pid_ = 0;
    std::optional<ProgramEnd> end_;
};

}  // namespace kestrel
