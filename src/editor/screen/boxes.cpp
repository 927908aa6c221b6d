/*
 * Wraps the toolkit's boxes for the editor. Each function that opens one holds a DialogDepth for
 * as long as the box runs, so the count in the editor state is above zero meanwhile. A message
 * without a position takes it from a shared slot, which MessagesAt fills and later restores; while
 * the slot is empty the message opens below the Record button.
 */
#include "editor/screen/boxes.h"

#include <utility>

#include "base/text.h"
#include "dialogs/entries.h"
#include "editor/screen/controls.h"
#include "editor/state.h"
#include "platform/machine/state.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

// While a dialog runs the main screen's hook leaves keys to it.
class DialogDepth {
public:
    // A count and not a flag, because boxes can nest: a message over a menu takes the depth from 1
    // to 2 and back to 1, and the menu still counts as open.
    DialogDepth() { ++ed_state().dialog_depth; }
    ~DialogDepth() { --ed_state().dialog_depth; }
    DialogDepth(const DialogDepth&) = delete;
    DialogDepth& operator=(const DialogDepth&) = delete;
};

}  // namespace

void ed_message_box(UiPoint at, std::string_view title, std::string_view text) {
    const DialogDepth depth;
    ui_message_box(at.x, at.y, title, text);
}

namespace {

struct MessagePlace {
    std::optional<UiPoint> at;
};

std::optional<UiPoint>& message_place() {
    return machine_local<MessagePlace>().at;
}

}  // namespace

void ed_message_box(std::string_view title, std::string_view text) {
    // The argument of value_or is worked out even when a place is set, so this call asks for the
    // control table, and builds it if need be, either way.
    ed_message_box(message_place().value_or(ed_below(EditorControl::Record)), title, text);
}

// The exchange keeps the old place while it sets the new one. Nested objects must therefore end in
// reverse order, as locals do, or an outdated place comes back.
MessagesAt::MessagesAt(UiPoint at) : previous_(std::exchange(message_place(), at)) {}

MessagesAt::~MessagesAt() {
    message_place() = previous_;
}

bool ed_confirm(UiPoint at, std::string_view title, std::string_view text) {
    const DialogDepth depth;
    return ui_confirm_box(at.x, at.y, title, text) == BoxAnswer::Okay;
}

BoxAnswer ed_ask_yes_no(std::string_view first_line, std::string_view second_line) {
    const DialogDepth depth;
    return ui_yes_no_box(kCentred, kCentred, first_line, second_line);
}

ControlRecord ed_menu_item(std::string_view label, char hot_key, bool enabled) {
    ControlRecord item = ui_button(label, hot_key);
    // A disabled item is still a record, so the items after it keep their positions in the column.
    return enabled ? item : item.without(kControlEnabled);
}

std::optional<int> ed_column_menu(UiPoint at, std::vector<ControlRecord> items, int help_topic) {
    const DialogDepth depth;
    for (ControlRecord& item : items) item = item.help(help_topic);
    FormRecord menu{.controls = ControlList(std::move(items))};
    // A menu that can't be built gives the same empty result as one left without a choice; callers
    // can't tell the two apart.
    if (!ui_form_build_bar(menu, Orientation::Down)) return std::nullopt;
    // The form must stay shown while the selection below runs; it goes when this object ends,
    // before the dialog depth drops.
    const ShownForm shown(menu, at.x, at.y);
    const int chosen = ui_form_select_dialog(menu);
    if (chosen == kNoControl) return std::nullopt;
    return ui_selected_index(chosen);
}

std::optional<int> ed_number_entry(std::string_view title, std::string_view label, UiPoint at) {
    const DialogDepth depth;
    const std::optional<std::string> text = dialog_text_entry({.title = std::string(title),
                                                               .label = std::string(label),
                                                               .button = std::string(kEdEnterButton),
                                                               .x = at.x,
                                                               .y = at.y},
                                                              "     0", 6);
    // Leaving the entry gives no value instead of 0, so a caller can tell it from a number.
    if (!text) return std::nullopt;
    return leading_int(*text);
}

std::optional<TimeCode> ed_tc_entry(std::string_view title, std::string_view label, UiPoint at) {
    const DialogDepth depth;
    return dialog_timecode_entry({.title = std::string(title),
                                  .label = std::string(label),
                                  .button = std::string(kEdEnterButton),
                                  .x = at.x,
                                  .y = at.y});
}

}  // namespace kestrel
