/*
 * Places and runs what opens from the menu bar. A position is read from the rectangle of the
 * item's control in the shared table, so the bar must be built before a pop-up or a refusal is
 * placed.
 */
#include "logger/commands/menu_bar.h"

#include "logger/state.h"
#include "ui/boxes/boxes.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/scoped_value.h"

namespace kestrel {

UiPoint log_below(MenuControl item) {
    const UiRect& rect = log_state().table[static_cast<std::size_t>(index_of(item))].rect;
    return {rect.left, rect.bottom + 4};
}

int log_run_popup(FormRecord& popup, MenuControl item, HelpTopic topic) {
    const UiPoint at = log_below(item);
    // The old topic comes back when this function returns, after `shown` has been destroyed, since
    // locals end in reverse order.
    const ScopedValue shown_topic(log_state().help_topic, static_cast<int>(topic));
    const ShownForm shown(popup, at.x, at.y);
    return ui_form_select_dialog(popup);
}

FormRecord log_popup(std::vector<ControlRecord> items) {
    FormRecord form{.controls = std::move(items)};
    ui_form_build_bar(form, Orientation::Down);
    return form;
}

ControlRecord log_popup_separator() {
    // Without kControlEnabled the blank keeps its place in the table but cannot be chosen.
    return ui_button(" ").without(kControlEnabled);
}

// The toolkit's box, which is also this program's report of table faults.
void log_message_box(int x, int y, std::string_view title, std::string_view text) {
    ui_message_box(x, y, title, text);
}

// Refusals stand below the Edit pop-up.
void log_message_box_below_edit(std::string_view title, std::string_view text) {
    const UiPoint at = log_below(MenuControl::Edit);
    log_message_box(at.x, at.y + 40, title, text);
}

}  // namespace kestrel
