// The logger's menu bar: its items and help topics, and the message boxes that stand below the items.
#pragma once

#include <string_view>

#include "ui/forms/form.h"
#include "ui/forms/named_controls.h"
#include "ui/geometry.h"

namespace kestrel {

// The menu bar's items, in the order of its table, where the list's scroll bar follows them.
enum class MenuControl { Edit, Lazy, Find, Configure, Quit, Count };
inline constexpr int kScrollBarFirst = index_of(MenuControl::Count);
enum HelpTopic : int {
    kHelpLogger = 1,
    kHelpEdit,
    kHelpLazy,
    kHelpFind,
    kHelpConfigure,
    kHelpQuit,
    kHelpScrollBar
};
constexpr int kHelpInsert = 11, kHelpJoin = 12, kHelpSplit = 13, kHelpPoints = 14, kHelpClean = 15,
              kHelpRemove = 16;

// Where a box opens below a menu item.
UiPoint log_below(MenuControl item);

// Opens a pop-up below its menu item and runs it, with F1 telling about the item where the pointer is on no
// control. Gives the item chosen, or kNoControl.
int log_run_popup(FormRecord& popup, MenuControl item, HelpTopic topic);
// A pop-up of items one below the other, and a blank that cannot be chosen between them.
FormRecord log_popup(std::vector<ControlRecord> items);
ControlRecord log_popup_separator();

// The toolkit's box, which is also this program's report of table faults.
void log_message_box(int x, int y, std::string_view title, std::string_view text);
// Refusals stand below the Edit pop-up.
void log_message_box_below_edit(std::string_view title, std::string_view text);

}  // namespace kestrel
