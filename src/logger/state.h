// The scene logger's own state while it runs: the menu bar and its pop-ups, what the main loop is doing,
// and the texts that the dialogs keep between uses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logger/commands/menu_bar.h"
#include "logger/takes/take_list.h"
#include "platform/tables/table.h"
#include "ui/forms/control.h"
#include "ui/forms/form.h"

namespace kestrel {

struct Logger {
    std::vector<ControlRecord> table;  // the menu bar's items, then the scroll bar
    FormRecord bar;
    FormRecord edit_menu;
    FormRecord find_menu;
    bool busy = false;
    bool showing_help = false;
    int help_topic = kHelpLogger;  // of the place that the pointer is on when it is on no control
    int continuation = 0;          // a cell editor's code from 1000: the list goes on without a new event
    bool insert_pending = false;
    // The texts that the dialogs keep between uses.
    std::string lazy_file = "000";
    std::string slate = "1     ";
    std::string find_tape = "000";
    std::string find_scene = "000";
    std::string find_text = std::string(29, ' ');
};

Logger& logger();

// The list's scroll bar: the controls of the table after the menu bar's items.
Controls log_scroll_bar();

}  // namespace kestrel
