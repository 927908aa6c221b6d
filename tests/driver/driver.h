// Operates real programs on the workstation that is switched on in this process, through the same input queue
// and screens as the window. The programs run in lock-step: only inside these calls, so a run is repeatable,
// and between calls the caller may look at (or change) the screen, the disks and the shared state.
// A call that returns false leaves the reason in error().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "driver/recorder.h"
#include "driver/screen_reader.h"
#include "platform/graphics/keys.h"
#include "platform/machine/clock.h"
#include "platform/machine/host.h"

namespace kestrel {

class Driver {
public:
    // Starts "ks3" or "kinload 1 ks3" in the current directory, and runs it until it waits for input.
    bool start(std::string_view command);

    // Each input runs the program until it is idle again or, if it stays busy, for a few fields after it took
    // it.
    bool key(std::string_view name);
    bool press(const KeyStroke& stroke);
    bool type(std::string_view text);
    bool move(Point to);
    bool button(std::uint16_t button, bool down);
    // Time passes first if the click would otherwise count as the second of a double click.
    bool click(Point at, std::uint16_t button = kStateLeftButton, int count = 1);

    // These wait, and give up when the program has sat idle for a while or after twenty minutes of its time.
    std::optional<Rect> see(std::string_view text);
    bool gone(std::string_view text);
    bool wait_until(const std::function<bool()>& condition, std::string_view complaint);
    bool wait(int fields);
    bool wait_next_tick();  // lets fields pass until the next tick of the clock
    // Until the program waits for input, however long it is busy.
    bool wait_for_idle();

    // Where the screen shows the text now, and all the text that it shows.
    std::optional<Rect> find(std::string_view text) { return reader_.find(text); }
    std::string screen_text() { return reader_.text(); }

    // Relative paths lie in the studio.
    bool shot(const std::filesystem::path& path);
    bool record(const std::filesystem::path& name);
    bool record_off();
    // Called once in every field from now on, after the board has shown its picture. Empty ends that.
    void watch_fields(std::function<void()> watcher) { watcher_ = std::move(watcher); }

    void kill();
    // As a close of the window: the first asks the programs to end as their own Exit would, and one while
    // they are still at it ends the running program at once, and the script with it.
    void close();
    // Ends the program at a quiet moment.
    void stop();
    bool was_killed() const { return killed_; }
    // How the last program ended; nothing while one runs.
    const std::optional<ProgramEnd>& end() { return process_.end(); }

    bool fail(std::string reason);
    const std::string& error() const { return error_; }

private:
    bool run(std::int64_t last_field, StopAt stop_at);
    bool run_one_field() { return run(machine_fields() + 1, StopAt::FieldOrIdle); }
    bool require_program();
    bool deliver_input();

    ProgramProcess process_;
    ScreenReader reader_;
    std::optional<Recorder> recorder_;
    std::function<void()> watcher_;
    RunResult state_ = RunResult::Ended;
    std::optional<std::int64_t> last_click_field_;
    bool killed_ = false;
    std::string error_;
};

}  // namespace kestrel
