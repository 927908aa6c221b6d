// The help viewer. A help file is text in which a line that starts with a digit begins that topic;
// topic 0 is the index.
#pragma once

#include <string>

#include "ui/forms/control.h"

namespace kestrel {

struct HelpBook {
    std::string file{};   // in the program directory
    int last_topic = 33;  // any other number opens the index
};

// The book that F1 opens. For one dialog:  ScopedValue book(ui_help_book(), HelpBook{"kshelp2.hlp"});
HelpBook& ui_help_book();

// Shows the frame, runs the viewer until the user leaves it, and restores the screen.
// False, with nothing shown, when the file cannot be read.
bool ui_help_show(int topic);

// An event hook or field hook: F1 opens the topic that is the control's user value.
HookResult ui_help_hook(ControlRecord* under_pointer);

}  // namespace kestrel
