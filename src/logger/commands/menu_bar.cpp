#include "logger/commands/menu_bar.h"

#include "logger/state.h"
#include "ui/boxes/boxes.h"

namespace kestrel {

UiPoint log_below(int item) {
    const UiRect& rect = log_state().table[static_cast<std::size_t>(item)].rect;
    return {rect.left, rect.bottom + 4};
}

// The toolkit's box, which is also this program's report of table faults.
void log_message_box(int x, int y, std::string_view title, std::string_view text) {
    ui_message_box(x, y, title, text);
}

// Refusals stand below the Edit pop-up.
void log_message_box_below_edit(std::string_view title, std::string_view text) {
    const UiPoint at = log_below(kEdit);
    log_message_box(at.x, at.y + 40, title, text);
}

}  // namespace kestrel
