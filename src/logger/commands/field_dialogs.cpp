/*
 * Runs dialogs made of fields and a closing Enter button, and supplies the editors for those
 * fields. log_run_fields waits for a choice, hands the field's index to the caller's function and
 * draws the form again, until Enter or a dismissal. The editors write into the control's text,
 * which the caller reads after the loop.
 */
#include "logger/commands/field_dialogs.h"

#include "base/text.h"
#include "dialogs/reel_picker.h"
#include "logger/screen/cell_editor.h"
#include "logger/screen/list_view.h"
#include "logger/takes/take_list.h"
#include "media/system_block.h"
#include "ui/forms/field.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"

namespace kestrel {

bool log_run_fields(FormRecord& form, const std::function<void(int)>& edit) {
    // Enter is known only by being last: in a form of three controls it is index 2. A control
    // added after it would take over its part.
    const int enter = form.controls.count() - 1;
    log_list_colours(kStyleTextField);
    const ShownForm shown(form);
    bool chosen = false;
    while (true) {
        const int hit = ui_form_select_dialog(form);
        // Only Esc and a press outside end the dialog: a key that names no control is not for the list
        // behind it, where it would edit a take.
        if (hit == kNoControl && ui_event_last().is_keyboard() && !ui_event_last().is(Key::Esc)) continue;
        if (hit == kNoControl) break;
        if (hit == enter) {
            chosen = true;
            break;
        }
        edit(hit);
        ui_form_draw(form);
    }
    // Both ways out of the loop are breaks, so the menu colours return after Enter and after a
    // dismissal alike.
    log_list_colours(kStyleMenu);
    return chosen;
}

void log_edit_text(FormRecord& form, int field, int length, int style) {
    ControlRecord& control = form.controls[field];
    // The editor works on a copy, so a cancelled edit leaves the field as it was.
    std::string text = control.text();
    if (ui_field_edit(control.rect.left + 4, control.rect.bottom - 4, text, length, style) !=
        FIELD_EXIT_CANCEL)
        control.text() = text;
}

void log_edit_time(FormRecord& form, int field, TimeCode& value) {
    ControlRecord& control = form.controls[field];
    if (log_edit_timecode(value, control.rect, kStyleTextField) != FIELD_EXIT_CANCEL)
        control.text() = log_digit_timecode(value, system_block().rates);
}

void log_pick_file(FormRecord& form, int field) {
    // The number is padded to three digits, so reel 7 becomes "007". A cancelled picker leaves the
    // old text.
    if (const std::optional<int> reel = ui_pick_avs_file())
        form.controls[field].text() = format_text("%03d", *reel);
}

}  // namespace kestrel
