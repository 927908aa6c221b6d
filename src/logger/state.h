// The scene logger's state while it runs, all of it in one record that each workstation makes afresh: the
// menu bar and its pop-ups, what the main loop is doing, the texts that the dialogs keep between uses, the
// options and the layout, the take list with its scene table, and how the engine was last set up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/timecode.h"
#include "logger/commands/menu_bar.h"
#include "logger/settings.h"
#include "logger/takes/take_list.h"
#include "platform/tables/table.h"
#include "ui/draw/style.h"
#include "ui/forms/control.h"
#include "ui/forms/form.h"

namespace kestrel {

// The engine's picture mode that the logger set last, and the take that R during play moves.
struct LoggerPlayState {
    int mode = 0;
    void (*reposition)(TimeCode) = nullptr;
};

struct LoggerState {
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

    LoggerSettings settings;
    LoggerLayout layout;
    TakeListState takes;
    std::optional<Table> scenes;
    int list_style = kStyleMenu;  // the list's colours, another while a dialog is open over it
    LoggerPlayState play;
};

LoggerState& log_state();

// The list's scroll bar: the controls of the table after the menu bar's items.
Controls log_scroll_bar();

}  // namespace kestrel
