// The dialogs of labelled fields that Lazy Log and Find open: a field is edited when it is chosen, and the
// dialog ends on Enter, Esc or a press outside it.
#pragma once

#include <functional>

#include "base/timecode.h"
#include "ui/draw/style.h"
#include "ui/forms/form.h"

namespace kestrel {

// Runs a dialog whose last control is "Enter"; `edit` edits field i. True when Enter was chosen.
bool log_run_fields(FormRecord& form, const std::function<void(int)>& edit);
void log_edit_text(FormRecord& form, int field, int length, int style = kStyleTextField);
void log_edit_time(FormRecord& form, int field, TimeCode& value);
// The reel chosen in the AVS file picker, as the field's text.
void log_pick_file(FormRecord& form, int field);

}  // namespace kestrel
