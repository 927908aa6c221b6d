// What activating a control does to the loop that runs it. Private to the forms.
#pragma once

#include "ui/forms/control.h"

namespace kestrel {

enum class Activation { GoesOn, Ends, Cancels };

// Runs the control's kind handler, callback, pop-up and toggle.
Activation ui_control_activate_in_loop(Controls controls, int index);

}  // namespace kestrel
