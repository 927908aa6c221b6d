// Console input, over the event queue's keys.
#include <optional>
#include <utility>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/text_screen.h"
#include "platform/graphics/input.h"
#include "platform/machine/clock.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// Further characters are dropped without an echo; Backspace and Enter still work.
constexpr size_t kLongestLine = 127;

struct ConsoleKeyboard {
    // The second half of an extended key, held until the next dos_read_key.
    std::optional<int> scan_code_to_come;
};

}  // namespace

int dos_read_key() {
    std::optional<int>& to_come = machine_local<ConsoleKeyboard>().scan_code_to_come;
    if (to_come) return *std::exchange(to_come, std::nullopt);
    std::optional<RawEvent> key;
    while (!(key = gfx_take_key())) machine_idle();
    // A key with no character of its own is delivered in two calls: first 0, then its scan code.
    if (key->ascii != 0 && key->ascii != kExtendedKeyAscii) return key->ascii;
    to_come = key->scan;
    return 0;
}

bool dos_key_waiting() {
    // A held scan code counts as waiting, since the next read returns at once.
    return machine_local<ConsoleKeyboard>().scan_code_to_come || gfx_peek_key();
}

std::string dos_read_console_line() {
    std::string line;
    for (int key = dos_read_key(); key != '\r'; key = dos_read_key()) {
        if (key == 0) {
            // Takes the scan code that follows a 0, which would otherwise be read as a character.
            dos_read_key();
        } else if (key == '\b' && !line.empty()) {
            line.pop_back();
            // Backspace only moves the cursor, so the character is overwritten with a space and
            // the cursor moved back again.
            text_screen_print("\b \b");
        } else if (is_printable(key) && line.size() < kLongestLine) {
            line += static_cast<char>(key);
            text_screen_print({&line.back(), 1});
        }
    }
    text_screen_print("\n");
    return line;
}

}  // namespace kestrel
