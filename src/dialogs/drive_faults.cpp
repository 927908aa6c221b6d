/*
 * Copies the noted critical error, clears it, then shows its code, so one error is not reported
 * twice.
 */
#include "dialogs/drive_faults.h"

#include "base/text.h"
#include "ui/boxes/boxes.h"

namespace kestrel {

bool menu_dos_error_box() {
    const CritErrorState state = sys_crit_error_state();
    if (!state.occurred) return false;
    sys_crit_error_clear();
    ui_message_box("DOS Error:", format_text("error is %d", state.error_code));
    return true;
}

}  // namespace kestrel
