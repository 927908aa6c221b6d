/*
 * Operates a program by posting input and letting fields of machine time pass until the effect can
 * be seen. Input calls post an event and go through deliver_input(), while see(), gone() and
 * wait_for_idle() share wait_until(). They all advance the program through run(), which keeps
 * state_ current, feeds the recorder and the watcher, and turns a hang or crash into an error.
 * start() must come first, since input is refused while state_ is Ended. Failures leave their
 * reason in error_ and travel up as false.
 */
#include "driver/driver.h"

#include "driver/screenshot.h"
#include "platform/graphics/outside.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

// In fields.
constexpr int kPatience = 20 * 60 * 60;
// Ten seconds at 60 fields a second, counted only while nothing happens.
constexpr int kIdlePatience = 10 * 60;
constexpr int kInputPatience = 120;  // then the input stays queued for a program that is too busy to look
// What a program that never goes idle still gets after it has emptied the queue.
constexpr int kBusyAfterInput = 4;
constexpr int kDoubleClickGap = 40;

// The sanitizers end a program with this code.
constexpr int kSanitizerExit = 1;

// An absolute path replaces the studio's root when joined, so it passes through unchanged.
std::filesystem::path in_studio(const std::filesystem::path& path) {
    return std::filesystem::path(machine_studio_path(StudioFolder::Root)) / path;
}

std::string in_quotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

bool Driver::start(std::string_view command) {
    killed_ = false;
    if (!process_.start(command, Stepping::LockStep)) return fail("cannot start " + in_quotes(command));
    // The limit is the present field, so a program that soon waits for input costs no extra time
    // here. One still busy after the loop below also counts as started.
    if (!run(machine_fields(), StopAt::FieldOrIdle)) return false;
    // A program that starts to play at once never goes idle, so this wait is a short one.
    for (int i = 0; i < kInputPatience && state_ == RunResult::ReachedField; ++i) {
        if (!run_one_field()) return false;
    }
    return true;
}

bool Driver::key(std::string_view name) {
    const std::optional<KeyStroke> stroke = key_from_name(name);
    return stroke ? press(*stroke) : fail("there is no key " + in_quotes(name));
}

// The check comes before posting, so no key is left in the queue for a program that has ended.
bool Driver::press(const KeyStroke& stroke) {
    if (!require_program()) return false;
    return gfx_post_key(stroke) ? deliver_input() : fail("the input queue is full");
}

bool Driver::type(std::string_view text) {
    for (const char character : text) {
        const std::optional<KeyStroke> stroke = key_for_character(character);
        // A lone character has no terminator, so its length is given explicitly.
        if (!stroke) return fail("the keyboard cannot type " + in_quotes({&character, 1}));
        if (!press(*stroke)) return false;
    }
    return true;
}

bool Driver::move(Point to) {
    if (!require_program()) return false;
    gfx_post_position(to);
    return deliver_input();
}

bool Driver::button(std::uint16_t button, bool down) {
    if (!require_program()) return false;
    // Only presses are noted, before the program runs on, so the gap in click() counts from the
    // press itself.
    if (down) last_click_field_ = machine_fields();
    gfx_post_button(button, down);
    return deliver_input();
}

// With the last press at field 1000 and now 1015, the wait is 1000 + 40 - 1015 = 25 fields. At
// 1060 it is -20, and wait() returns at once because its target has passed.
bool Driver::click(Point at, std::uint16_t which, int count) {
    if (last_click_field_ &&
        !wait(static_cast<int>(*last_click_field_ + kDoubleClickGap - machine_fields()))) {
        return false;
    }
    if (!move(at)) return false;
    for (int i = 0; i < count; ++i) {
        // Two presses in one tick of the clock are two presses to the toolkit, not a double click.
        if (i > 0 && !wait_next_tick()) return false;
        if (!button(which, true)) return false;
        // The press may have ended the program, as a click on an exit button does. The release
        // would then be refused, so the click counts as done.
        if (state_ == RunResult::Ended) break;
        if (!button(which, false)) return false;
    }
    return true;
}

std::optional<Rect> Driver::see(std::string_view text) {
    std::optional<Rect> place;
    // The result can be dropped: on failure the last search has left place empty, and the reason
    // is in error_.
    wait_until([&] { return (place = find(text)).has_value(); },
               "the screen does not show " + in_quotes(text));
    return place;
}

bool Driver::gone(std::string_view text) {
    return wait_until([&] { return !find(text); }, "the screen still shows " + in_quotes(text));
}

// The condition is tested before any field passes, so one that already holds costs no time and
// needs no running program. Only an unbroken run of 600 quiet fields gives up early; a busy field
// or a changed screen starts that count again.
bool Driver::wait_until(const std::function<bool()>& condition, std::string_view complaint) {
    int quiet_fields = 0;
    for (int fields = 0; !condition(); ++fields) {
        if (fields == kPatience || quiet_fields == kIdlePatience) return fail(std::string(complaint));
        const std::uint32_t screen = gfx_screen_version();
        // Both calls have already set error_, which is appended here so that the complaint also
        // tells why the wait broke off.
        if (!require_program() || !run_one_field()) return fail(std::string(complaint) + ": " + error_);
        const bool is_quiet = state_ == RunResult::Idle && screen == gfx_screen_version();
        quiet_fields = is_quiet ? quiet_fields + 1 : 0;
    }
    return true;
}

bool Driver::wait_next_tick() {
    const std::uint32_t tick = sys_ticks();
    // The test for Ended is needed here: wait() then returns true without letting time pass, and
    // the loop would never finish.
    while (sys_ticks() == tick && state_ != RunResult::Ended) {
        if (!wait(1)) return false;
    }
    return true;
}

// Succeeds early if the program ends.
bool Driver::wait(int fields) {
    const std::int64_t target = machine_fields() + fields;
    const bool is_watched = recorder_ || watcher_;
    while (machine_fields() < target && state_ != RunResult::Ended) {
        // run() serves the recorder and the watcher once per call, however many fields went by, so
        // with either present the time must pass field by field.
        if (!run(is_watched ? machine_fields() + 1 : target, StopAt::Field)) return false;
    }
    return true;
}

bool Driver::wait_for_idle() {
    // A program that has ended also counts as no longer busy.
    return wait_until([this] { return state_ != RunResult::ReachedField; }, "the program stays busy");
}

bool Driver::shot(const std::filesystem::path& path) {
    // The board shows a new picture only with the next field.
    return wait(1) && (save_screenshot(in_studio(path)) || fail("cannot write " + in_studio(path).string()));
}

bool Driver::record(const std::filesystem::path& name) {
    // A recording in progress is completed first, and if that fails no new one begins.
    if (!record_off()) return false;
    return recorder_.emplace(in_studio(name)).good() || fail("cannot record to " + in_studio(name).string());
}

bool Driver::record_off() {
    // No recording counts as complete, so calling this twice does no harm.
    const bool complete = !recorder_ || recorder_->finish();
    recorder_.reset();
    return complete || fail("cannot write the recording");
}

void Driver::kill() {
    process_.kill();
    state_ = RunResult::Ended;
    killed_ = true;
}

void Driver::close() {
    // The first call leaves killed_ unset, because the program may still end by itself with a
    // result that counts.
    if (!machine_close_requested()) return machine_request_close();
    stop();
    killed_ = true;
}

void Driver::stop() {
    process_.stop();
    state_ = RunResult::Ended;
}

bool Driver::fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool Driver::run(std::int64_t last_field, StopAt stop_at) {
    const std::int64_t field = machine_fields();
    state_ = process_.run(last_field, stop_at);
    // The recorder comes first, so it takes the field before the watcher can change anything.
    if (machine_fields() != field) {
        if (recorder_) recorder_->add_field();
        if (watcher_) watcher_();
    }
    if (state_ == RunResult::Hung) return fail(machine_running_program() + " hangs");
    if (state_ != RunResult::Ended || !end()) return true;
    if (end()->signal != 0) return fail(end()->crash_report());
    // Other exit codes are no failure here; the caller judges them through end().
    return end()->exit_code != kSanitizerExit || fail(end()->program + " was stopped by a sanitizer");
}

bool Driver::require_program() {
    if (state_ != RunResult::Ended) return true;
    if (!end()) return fail("no program has been started");
    return fail(end()->program + " has ended with code " + std::to_string(end()->exit_code) + " " +
                in_quotes(end()->message));
}

bool Driver::deliver_input() {
    machine_wake();
    if (!run(machine_fields(), StopAt::FieldOrIdle)) return false;
    // Two limits follow each other: up to 120 fields until the queue is empty, then up to 4 while
    // the program stays busy. Going idle stops the second loop at once, and ending stops both,
    // since an ended program may leave events unread.
    for (int i = 0; i < kInputPatience && state_ != RunResult::Ended && gfx_event_waiting(); ++i) {
        if (!run_one_field()) return false;
    }
    for (int i = 0; i < kBusyAfterInput && state_ == RunResult::ReachedField; ++i) {
        if (!run_one_field()) return false;
    }
    return true;
}

}  // namespace kestrel
