// The second relay program: see support/relay.h.
#include "base/text.h"
#include "platform/graphics/input.h"
#include "platform/graphics/keys.h"
#include "platform/machine/clock.h"
#include "platform/machine/ems.h"
#include "support/relay.h"

namespace kestrel {
namespace {

// Looks up the note by its handle's name, shows it, and waits for Enter or Esc. Started alone, it
// ends with kRelayMissingCode before it opens a screen.
int relay_second_main(const Arguments&) {
    const EmsHandle handle = sys_ems_find(kRelayHandleName);
    if (handle == kNoEmsHandle) machine_exit(kRelayMissingCode, "relay_second: no handle is named RELAY");
    // The note is copied, and the summary built from it, so both remain usable after the handle is
    // freed.
    const RelayNote note = sys_ems_records<RelayNote>(handle).front();
    const std::string summary = format_text("typed \"%s\", %u clicks, the last at %d,%d", note.typed.data(),
                                            note.clicks, note.last_click_x, note.last_click_y);
    relay_open_screen("Relay: the second program");
    relay_show_line(0, "Found RELAY: " + summary);
    relay_show_line(1, "Enter ends, Esc stops");
    gfx_events_start();

    for (;;) {
        RawEvent event;
        while (gfx_read_event(event)) {
            if (event.scan != scan::kEnter && event.scan != scan::kEsc) continue;
            // Both ways out free the handle first, so that a following run does not find this note
            // again. Enter repeats the summary in its exit message, where a test can compare it
            // with what was typed and clicked.
            sys_ems_free(handle);
            if (event.scan == scan::kEsc) machine_exit(kRelayStoppedCode, "relay_second: stopped by Esc");
            machine_exit(kExitSuccess, "relay_second found RELAY: " + summary);
        }
        machine_idle();
    }
}

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::relay_second_main);
}
