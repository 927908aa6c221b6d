// Editing one line of text in place. The first character typed replaces the whole text.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/forms/form.h"

namespace kestrel {

// How the user left a field. Only Esc and a hook's Cancel put the old text back.
enum FieldExit : int {
    FIELD_EXIT_BACK = -1,    // Shift+Tab, or Left at the start
    FIELD_EXIT_CANCEL = 0,   // Esc, or the right mouse button
    FIELD_EXIT_FORWARD = 1,  // Tab, Right at the end, or a press outside
    FIELD_EXIT_ENTER = 13,
    FIELD_EXIT_CTRL_ENTER = 1000,
    FIELD_EXIT_DOWN = 1001,
    FIELD_EXIT_UP = 1002,
    FIELD_EXIT_CTRL_DOWN = 2001,
    FIELD_EXIT_CTRL_UP = 2002,
};

// Edits `text`, of at most `length` characters, whose base line starts at (x, y).
// With ToolkitOptions::plain_field_exits the result is only FORWARD when done, CANCEL after Esc or a hook's
// Accept, and BACK after a hook's Cancel.
FieldExit ui_field_edit(int x, int y, std::string& text, int length, int style);

// Edits the text fields among `controls`, starting in the first. Gives the index of the control that ended
// it, 0 for Enter with kLoopEnterEnds, or kNoControl when cancelled (Esc needs kLoopOtherKeyCancels).
// Buttons answer to Alt or Ctrl with their hot key. A press inside `frame` on no control is ignored.
int ui_form_edit_fields(Controls controls, std::optional<UiRect> frame = std::nullopt);

// Lays out an entry form, shows it, and edits it with kLoopEntryForm and the event hook as the field hook.
// Gives what ui_form_edit_fields gives; the texts are in the controls afterwards.
int ui_form_run_entry(FormRecord& form, int x = kCentred, int y = kCentred);

// Sees every event first while a field is edited, with the edited control (null in ui_field_edit).
using FieldHook = std::function<HookResult(ControlRecord*)>;
FieldHook& ui_field_hook();
void ui_field_set_hook(FieldHook hook);
void ui_field_clear_hook();

// Off: the caller's text is edited directly, and Esc cannot restore it.
void ui_field_set_copy(bool on);

}  // namespace kestrel
