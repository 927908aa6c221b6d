// The first relay program: see support/relay.h.
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "platform/graphics/input.h"
#include "platform/graphics/keys.h"
#include "platform/machine/clock.h"
#include "platform/machine/ems.h"
#include "support/relay.h"

namespace kestrel {
namespace {

constexpr uint8_t kStopKey = scan::kF1 + 8;  // F9
constexpr uint8_t kCrashKey = scan::kF10;

// Stores the note in expanded memory under the relay's name, then starts the next program, which
// finds it by that name. With arguments the next program is this one again; without them it is
// relay_second.
[[noreturn]] void hand_over(const RelayNote& note, const Arguments& arguments) {
    EmsHandle handle = sys_ems_find(kRelayHandleName);
    // An existing handle is reused, so a chain needs one handle however long it is.
    if (handle == kNoEmsHandle) {
        handle = sys_ems_alloc(1);
        if (handle == kNoEmsHandle || sys_ems_set_name(handle, kRelayHandleName) != EmsStatus::Ok)
            machine_exit(kExitFatal, "relay_first: no expanded memory for the note");
    }
    sys_ems_records<RelayNote>(handle).front() = note;
    const bool chained = !arguments.empty();
    machine_exec(chained ? "relay_first" : "relay_second", arguments);
    // Reached when the exec has come back, which means that no program took over.
    machine_exit(kExitFatal, "relay_first: the hand-over failed");
}

// Hands over to itself until the count runs out; the note counts the hand-overs.
[[noreturn]] void chain(int remaining) {
    relay_open_screen(format_text("Relay chain: %d to go", remaining));
    const EmsHandle handle = sys_ems_find(kRelayHandleName);
    RelayNote note = handle == kNoEmsHandle ? RelayNote{} : sys_ems_records<RelayNote>(handle).front();
    // Started with 2 and no handle, the chain hands over with 1, then with 0, and the last run
    // reports 2. The screen is drawn before this test, so the last run shows one too. A count
    // below zero ends the chain like zero.
    if (remaining <= 0) {
        // The last run frees the handle; otherwise a later chain would find it and go on counting
        // from the old note.
        if (handle != kNoEmsHandle) sys_ems_free(handle);
        machine_exit(kExitSuccess, format_text("relay_first: %u hand-overs", note.hand_overs));
    }
    ++note.hand_overs;
    hand_over(note, {"chain", std::to_string(remaining - 1)});
}

void take_key(const RawEvent& event, RelayNote& note, const Arguments& arguments) {
    if (event.scan == scan::kEnter) hand_over(note, arguments);
    if (event.scan == kStopKey) machine_exit(kRelayStoppedCode, "relay_first: stopped by F9");
    // Ends the program without machine_exit, so no exit code or message of its own is given.
    if (event.scan == kCrashKey) std::abort();
    const std::size_t length = std::strlen(note.typed.data());
    // At most 63 characters are taken. The note starts zeroed and is filled from the front, so the
    // byte after the text stays NUL and strlen finds its end.
    if (event.ascii < ' ' || event.ascii > '~' || length + 1 >= note.typed.size()) return;
    note.typed[length] = static_cast<char>(event.ascii);
    relay_show_line(0, std::string("Typed: ") + note.typed.data());
}

void take_click(const RawEvent& event, RelayNote& note) {
    if ((event.state & kStateLeftButton) == 0) return;  // a release
    ++note.clicks;
    note.last_click_x = static_cast<int16_t>(event.position.x);
    note.last_click_y = static_cast<int16_t>(event.position.y);
    relay_mark(event.position);
    relay_show_line(
        1, format_text("Clicks: %u, the last at %d,%d", note.clicks, event.position.x, event.position.y));
}

int relay_first_main(const Arguments& arguments) {
    // A count that is not a number is taken as 0 and ends the chain at once.
    if (arguments.size() == 2 && arguments[0] == "chain") chain(parse_int(arguments[1]).value_or(0));
    // The screen comes first because it sets the font whose height relay_show_line uses to erase a
    // line.
    relay_open_screen("Relay: type, click, then Enter hands over");
    relay_show_line(0, "Typed: ");
    relay_show_line(1, "Clicks: 0");
    gfx_frame_oval({440, 300, 600, 420});
    gfx_events_start();
    gfx_mouse_start();
    gfx_show_pointer();

    // The note stays in this program's own memory until Enter hands it over.
    RelayNote note{};
    for (;;) {
        RawEvent event;
        // Waiting events are all handled before the program idles.
        while (gfx_read_event(event)) {
            if (event.is_key()) {
                take_key(event, note, {});
            } else {
                take_click(event, note);
            }
        }
        machine_idle();
    }
}

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::relay_first_main);
}
