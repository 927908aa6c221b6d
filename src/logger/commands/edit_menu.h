// The Edit pop-up: its items run the take edits on the selected row, or refuse without a selection.
#pragma once

#include "ui/forms/form.h"

namespace kestrel {

FormRecord log_edit_menu_build();
// Runs the pop-up below " Edit " and the edit chosen there.
void log_edit_command();

// Redraws the wall and the list after an edit, and selects that row again (0: none).
void log_repaint_after_edit(int keep_selected);

}  // namespace kestrel
