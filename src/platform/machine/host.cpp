/*
 * Starts a program in a process of its own, then steps, watches and ends it. In lock-step the turn
 * word in the shared Pacing passes control: run() hands it to the program, which sets it to a
 * parked state when it pauses, and await_pause() waits for that. However the program ends,
 * collect() notes the result and sets pid_ back to 0, which the other methods take as "nothing is
 * running".
 */
#include "platform/machine/host.h"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <utility>

#include "base/text.h"
#include "platform/machine/internal/core.h"
#include "platform/machine/internal/pacing.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

using namespace std::chrono_literals;
using machine_detail::Pacing;
using HostClock = std::chrono::steady_clock;

// A program that ends wakes nobody, so whoever waits for it looks this often.
constexpr auto kEndCheckInterval = 5ms;
// A program that works this long without a field passing is taken to hang.
constexpr auto kHangLimit = 180s;
constexpr auto kStopLimit = 2s;

}  // namespace

std::string ProgramEnd::crash_report() const {
    return signal != 0 ? program + " crashed (" + strsignal(signal) + ")" : "";
}

bool ProgramProcess::start(std::string_view command, Stepping stepping) {
    const std::vector<std::string_view> words = split_words(command);
    if (words.empty()) return false;
    stop();
    // The pacing must be complete before the process starts, since the program reads it from its
    // first wait on. With last_field at the current field, a lock-step program parks before it can
    // leave that field.
    Pacing& pacing = machine_shared<Pacing>();
    pacing.lock_step = stepping == Stepping::LockStep;
    pacing.last_field = machine_fields();
    pacing.park_when_idle = true;
    pacing.turn = machine_detail::kProgramsTurn;

    end_.reset();
    pid_ = machine_detail::start_process(words.front(), Arguments(words.begin() + 1, words.end()),
                                         machine_detail::ProcessGroup::Own);
    if (pid_ == 0) return false;
    // The result is dropped; a program that ended before its first pause shows up in end().
    if (pacing.lock_step) await_pause();
    return true;
}

const std::optional<ProgramEnd>& ProgramProcess::end() {
    collect(false);
    return end_;
}

RunResult ProgramProcess::run(std::int64_t last_field, StopAt stop_at) {
    machine_detail::prepare_program_switch();
    Pacing& pacing = machine_shared<Pacing>();
    pacing.last_field = last_field;
    pacing.park_when_idle = stop_at == StopAt::FieldOrIdle;
    // Handed over last, because the program may run on as soon as the turn changes and must then
    // find the new limits.
    pacing.turn = machine_detail::kProgramsTurn;
    machine_detail::wake_sleepers(pacing.turn);
    return await_pause();
}

RunResult ProgramProcess::await_pause() {
    Pacing& pacing = machine_shared<Pacing>();
    std::int64_t field = machine_fields();
    auto deadline = HostClock::now() + kHangLimit;
    while (pid_ != 0) {
        machine_detail::sleep_while_equal(pacing.turn, machine_detail::kProgramsTurn, kEndCheckInterval);
        if (pacing.turn == machine_detail::kParkedIdle) return RunResult::Idle;
        if (pacing.turn == machine_detail::kParkedAtField) return RunResult::ReachedField;
        // The exchange stores the current field and yields the previous one, so each change of
        // field restarts the time limit. A hung program is reported but left running.
        if (std::exchange(field, machine_fields()) != machine_fields())
            deadline = HostClock::now() + kHangLimit;
        if (HostClock::now() > deadline) return RunResult::Hung;
        collect(false);
    }
    return RunResult::Ended;
}

void ProgramProcess::stop() {
    if (pid_ == 0) return;
    Pacing& pacing = machine_shared<Pacing>();
    pacing.stop_requested = true;
    const auto deadline = HostClock::now() + kStopLimit;
    while (!end() && HostClock::now() < deadline) {
        // Repeated, because a wake-up sent just before the program falls asleep is lost. The turn
        // stays as it is; park() leaves its loop on stop_requested.
        machine_detail::wake_sleepers(pacing.turn);
        std::this_thread::sleep_for(1ms);
    }
    kill();
}

void ProgramProcess::kill() {
    if (pid_ == 0) return;
    ::kill(-pid_, SIGKILL);
    // Blocks until the process is gone, so that pid_ is 0 on return.
    collect(true);
}

void ProgramProcess::collect(bool block) {
    if (pid_ == 0) return;
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Still running, which only the non-blocking call can find.
    if (result == 0) return;

    pid_ = 0;
    end_ = ProgramEnd{.program = machine_running_program(),
                      .exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : kExitFatal,
                      .signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0,
                      .message = machine_last_message()};
    // This process may now use the workstation's clock itself.
    Pacing& pacing = machine_shared<Pacing>();
    // Left set, lock_step would park this process at its own next field with nobody to release it,
    // and stop_requested would make obey_stop_request() end it.
    pacing.lock_step = false;
    pacing.stop_requested = false;
    pacing.close_requested = false;
}

}  // namespace kestrel
