/*
 * Drives a running kestrel from outside: input goes in through xdotool, and its effect is read
 * from the memory block that both processes share. The constructor starts the program, and the
 * first play calls open, which finds the window and joins the block; the screen, the input
 * counters and the field clock are read only after that. play hands each line of a script to step,
 * which picks the action and waits for it where the action needs it. end and quit leave the block
 * before they wait for the program to finish.
 */
#include "journeys/first-film-window.h"
#include "journeys/window-manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "base/text.h"
#include "driver/screenshot.h"
#include "platform/graphics/input.h"
#include "platform/graphics/shared_state.h"
#include "platform/machine/clock.h"
#include "platform/machine/host.h"
#include "platform/machine/internal/core.h"

namespace kestrel {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 120s;  // for a screen to come, in real time, on a busy host
constexpr auto kPoll = 20ms;
constexpr auto kArrival = 2s;  // for the window to post what xdotool sent
constexpr int kSettleFields = 6;
constexpr int kMostPointerMoves = 30;
constexpr auto kMotion = 500ms;     // for the pointer to follow the host's
constexpr int kMeasuredMotion = 8;  // pixels of the screen, enough to measure the window's scale by
constexpr double kLargestScale = 8;
// Linux shows such a descriptor as a link to this name with " (deleted)" after it, so only the
// beginning is compared.
constexpr const char* kBlockName = "/memfd:kestrel-machine";

// xdotool's names for the keys that a script names.
std::string key_name(std::string_view name) {
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"Enter", "Return"}, {"Esc", "Escape"}, {"Backspace", "BackSpace"}, {"Space", "space"}};
    for (const auto& [ours, theirs] : kNames) {
        if (name == ours) return std::string(theirs);
    }
    // A capital would make xdotool hold Shift as well, so the key K is sent as k.
    if (name.size() == 1) return to_lower(name);
    if (name.find('+') == std::string_view::npos) return std::string(name);
    std::string chord;
    // Each part is translated by itself and joined again, so Ctrl+Enter becomes ctrl+Return.
    for (const std::string_view part : split(name, '+')) {
        if (!chord.empty()) chord += '+';
        chord += part == "Shift" ? "shift" : part == "Alt" ? "alt" : part == "Ctrl" ? "ctrl" : key_name(part);
    }
    return chord;
}

// Quotes are removed only as a pair, so a lone quotation mark stays. The result is a view into the
// caller's text and must not outlive it.
std::string_view unquoted(std::string_view text) {
    text = trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// The descriptor of kestrel's shared block, opened through the process's own.
int open_block_of(int pid) {
    const std::filesystem::path folder = format_text("/proc/%d/fd", pid);
    std::error_code error;
    // A descriptor may close while the folder is being read; its link then reads as empty and
    // matches nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // Opening the link gives this process a descriptor of its own on the same memory, which
        // the caller must close or keep. It is not passed on to the commands that are started
        // later.
        if (target.starts_with(kBlockName)) return ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
    }
    // The block may simply not exist yet, so open treats this as a reason to try again.
    return -1;
}

}  // namespace

WindowPlayer::WindowPlayer(const VirtualDisplay& display, const std::vector<std::string>& options)
    : display_(display) {
    std::vector<std::string> command = {build_program("kestrel").string()};
    command.insert(command.end(), options.begin(), options.end());
    // The window's libraries keep memory to the end, which the leak check would count against kestrel.
    kestrel_ = std::make_unique<HostProcess>(
        command, std::vector<std::string>{display.variable(), "ASAN_OPTIONS=detect_leaks=0"});
}

WindowPlayer::~WindowPlayer() {
    // end and quit clear joined_, so the machine is not switched off a second time here.
    if (joined_) machine_switch_off();
}

bool WindowPlayer::act(const std::vector<std::string>& arguments) {
    return display_.xdotool_on(window_, "Kestrel", arguments);
}

testing::AssertionResult WindowPlayer::open() {
    window_ = display_.find_window("Kestrel");
    if (window_.empty()) return testing::AssertionFailure() << "the window did not open";
    // The window can appear before the block is ready to join, so both finding and joining are
    // repeated until they succeed or the patience runs out.
    for (auto waited = 0ms; !joined_ && waited < kPatience; waited += kPoll) {
        const int block = open_block_of(kestrel_->pid());
        if (block >= 0) joined_ = machine_detail::join_workstation_block(block);
        if (joined_) break;
        // Only a descriptor that could not be joined is closed, or each further try would leave
        // one more open.
        if (block >= 0) ::close(block);
        std::this_thread::sleep_for(kPoll);
    }
    if (!joined_) return testing::AssertionFailure() << "kestrel's shared block was not found";
    // The first click into the window only captures the mouse.
    if (!act({"mousemove", "--window", window_, "400", "300", "click", "1"}))
        return testing::AssertionFailure() << "the window takes no click: " << display_.last_refusal();
    return testing::AssertionSuccess();
}

// As `drive` does after each input, lets the program take the keys and work until it waits again: from
// outside, until it has taken every event that the window posted, and a few fields more.
void WindowPlayer::settle(uint32_t posted_before, uint32_t count) {
    // This is a reference into the shared state, so each look at the counters sees what kestrel
    // has done since.
    const InputState& input = input_state();
    // The unsigned difference stays right when the counter wraps: from 4294967295 before to 1 now
    // is 2 events.
    const auto arrived = [&] { return input.events_posted - posted_before >= count; };
    // Without this wait, taken and posted could still be equal because the key has not arrived,
    // and the next loop would end too early. It gives up quietly after kArrival.
    for (auto waited = 0ms; !arrived() && waited < kArrival; waited += kPoll)
        std::this_thread::sleep_for(kPoll);
    for (auto waited = 0ms; input.events_taken != input.events_posted && waited < kPatience; waited += kPoll)
        std::this_thread::sleep_for(kPoll);
    pass_fields(kSettleFields);
}

void WindowPlayer::pass_fields(int count) {
    // Time is counted in the machine's own fields, so a slow host gets longer. If the clock stands
    // still, the wait ends after kPatience without a failure.
    const int64_t until = machine_fields() + count;
    for (auto waited = 0ms; machine_fields() < until && waited < kPatience; waited += kPoll)
        std::this_thread::sleep_for(kPoll);
}

testing::AssertionResult WindowPlayer::wait_for(std::string_view text, bool shown) {
    for (auto waited = 0ms; waited < kPatience; waited += kPoll) {
        // One loop serves both `see` and `gone`: it ends when the text's presence on the screen
        // equals the wanted state.
        if (reader_.find(text).has_value() == shown) return testing::AssertionSuccess();
        std::this_thread::sleep_for(kPoll);
    }
    return testing::AssertionFailure()
           << "the screen " << (shown ? "does not show" : "still shows") << " \"" << text << "\"; it shows:\n"
           << reader_.text();
}

// The pointer moves by the host's motion over the window's scale, which is found on the way.
testing::AssertionResult WindowPlayer::click(std::string_view text) {
    const std::optional<Rect> place = reader_.find(text);
    if (!place) return testing::AssertionFailure() << "no \"" << text << "\" to click";
    const Point target = place->centre();
    // The scale is host motion for each pixel of the screen. In a window at double size, a target
    // 100 pixels away first gets a motion of 100 and the pointer moves 50; the scale becomes 2,
    // and the remaining 50 are sent as 100.
    double scale = 1;
    for (int moves = 0; moves < kMostPointerMoves; ++moves) {
        const Point from = gfx_pointer_position();
        // The click waits for an exact hit, so rounding errors are made up by further small moves.
        if (from == target) {
            if (!act({"click", "1"}))
                return testing::AssertionFailure()
                       << "the window takes no click: " << display_.last_refusal();
            pass_fields(kSettleFields);
            return testing::AssertionSuccess();
        }
        const int dx = static_cast<int>(std::lround((target.x - from.x) * scale));
        const int dy = static_cast<int>(std::lround((target.y - from.y) * scale));
        act({"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)});
        // The window passes the motion on at its next frame.
        for (auto waited = 0ms; gfx_pointer_position() == from && waited < kMotion; waited += kPoll)
            std::this_thread::sleep_for(kPoll);
        // The loop above ends at the first change, so one more poll lets the rest of the motion
        // arrive before it is measured.
        std::this_thread::sleep_for(kPoll);
        const Point to = gfx_pointer_position();
        const int moved = std::abs(to.x - from.x) + std::abs(to.y - from.y);
        // Short moves are mostly rounding: 3 sent and 1 moved would give 3 in a window at double
        // size. The limit also rules out a division by zero.
        if (moved >= kMeasuredMotion)
            scale = std::clamp(static_cast<double>(std::abs(dx) + std::abs(dy)) / moved, 1.0, kLargestScale);
    }
    return testing::AssertionFailure() << "the pointer does not reach \"" << text << "\"";
}

testing::AssertionResult WindowPlayer::step(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    // A verb without a space after it has an empty rest.
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    if (verb == "see" || verb == "gone") return wait_for(unquoted(rest), verb == "see");
    if (verb == "click") return click(unquoted(rest));
    if (verb == "type") {
        // The counter is read before the keys are sent, or events that arrive at once would be
        // missed by settle.
        const uint32_t before = input_state().events_posted;
        if (!act({"type", "--delay", "30", std::string(rest)})) return testing::AssertionFailure() << "type";
        // At least one event is expected for each character typed.
        settle(before, static_cast<uint32_t>(rest.size()));
        return testing::AssertionSuccess();
    }
    if (verb == "key") {
        // Each key is settled before the next is sent, so a key meets the screen that the one
        // before it brought up.
        for (const std::string_view name : split_words(rest)) {
            const uint32_t before = input_state().events_posted;
            if (!act({"key", key_name(name)})) return testing::AssertionFailure() << "key " << name;
            settle(before, 1);
        }
        return testing::AssertionSuccess();
    }
    if (verb == "deck") {
        // One key starts and stops the deck; a rewind is the same key with Shift.
        return act({"key", rest == "rewind" ? "shift+F11" : "F11"}) ? testing::AssertionSuccess()
                                                                    : testing::AssertionFailure();
    }
    if (verb == "close") {
        return ask_window_to_close(display_.variable(), window_) ? testing::AssertionSuccess()
                                                                 : testing::AssertionFailure() << "close";
    }
    if (verb == "signal") {
        const int signal = rest == "HUP" ? SIGHUP : SIGTERM;
        return ::kill(kestrel_->pid(), signal) == 0 ? testing::AssertionSuccess()
                                                    : testing::AssertionFailure() << "signal " << rest;
    }
    // A number is a count of fields to let pass.
    if (verb == "wait" && rest != "idle") pass_fields(leading_int(rest));
    return testing::AssertionSuccess();  // pictures and idle waits have no part in the window
}

testing::AssertionResult WindowPlayer::play(const std::string& script) {
    // Only the first script opens the window, so several can be played one after another in the
    // same session.
    if (!joined_) {
        const testing::AssertionResult opened = open();
        if (!opened) return opened;
    }
    const std::string text = read_host_file(std::filesystem::path("tests/journeys") / script);
    if (text.empty()) return testing::AssertionFailure() << "there is no script " << script;
    int number = 0;
    for (const std::string_view whole : split_lines(text)) {
        // Blank lines and comments are counted too, so that the number in a failure is the line in
        // the script.
        ++number;
        // Everything from # on is dropped before the step is read, so the text of a step cannot
        // contain that character.
        const std::string_view line = trim(whole.substr(0, whole.find('#')));
        if (line.empty()) continue;
        const testing::AssertionResult done = step(line);
        if (done) continue;
        // The picture goes into the build directory, because the studio is removed with the test.
        const auto picture =
            (std::filesystem::path(machine_share_path()) / ".." / "failed-window.png").lexically_normal();
        save_screenshot(picture);
        return testing::AssertionFailure() << script << ", line " << number << ": " << line << ": "
                                           << done.message() << "\nA picture is in " << picture.string();
    }
    return testing::AssertionSuccess();
}

std::optional<CommandResult> WindowPlayer::end() {
    if (joined_) {
        // From here on this process no longer reads the shared state, and the cleared flag tells
        // the destructor that the switching off is done.
        machine_switch_off();
        joined_ = false;
    }
    return kestrel_->wait(std::chrono::duration<double>(kPatience).count());
}

std::optional<CommandResult> WindowPlayer::quit() {
    if (joined_) {
        machine_switch_off();
        joined_ = false;
    }
    act({"key", "Escape"});
    // The block has already been left, so settle cannot tell when Escape has been taken, and a
    // fixed pause stands between the two keys.
    std::this_thread::sleep_for(500ms);
    act({"key", "o"});
    return kestrel_->wait(std::chrono::duration<double>(kPatience).count());
}

}  // namespace kestrel
