#include "ui/forms/activate.h"

#include "ui/forms/field.h"
#include "ui/forms/kinds.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

// After a field or a list gave up the pointer's press, the loop deals with that press itself.
bool after_editing(bool ended_by_enter) {
    if (ui_event_last().is_mouse()) ui_event_post(ui_event_last());
    return ended_by_enter && ui_loop_option(kLoopEnterEnds);
}

int spinner_step(const ControlRecord& control) {
    switch (ui_control_hit_part(control, ui_pointer_pos())) {
        case ControlPart::StepBack: return -1;
        case ControlPart::StepForward: return 1;
        default: return 0;
    }
}

// Gives true when the kind handler ends the dialog.
bool run_kind(ControlRecord& control) {
    if (auto* field = control.as<TextFieldData>()) {
        if (!control.has(kControlEditOnSelect)) return false;
        const FieldExit exit =
            ui_field_edit(control.rect.left, control.rect.bottom, field->text, field->length, control.style);
        return after_editing(exit == FIELD_EXIT_ENTER);
    }
    if (control.as<SliderData>()) {
        ui_slider_drag(control);
    } else if (control.as<GaugeData>()) {
        ui_gauge_click(control);
    } else if (control.as<SpinnerData>()) {
        ui_spinner_step(control, spinner_step(control));
    } else if (control.as<TextListData>()) {
        ui_textlist_edit(control);
        return after_editing(ui_event_last().is(Key::Enter));
    } else if (control.as<ScrollerData>()) {
        if (ui_control_hit_part(control, ui_pointer_pos()) == ControlPart::Thumb) ui_scroller_drag(control);
    }
    return false;
}

}  // namespace

Activation ui_control_activate_in_loop(Controls controls, int index) {
    ControlRecord& control = controls[index];
    bool ends = false;
    if (control.data.index() != 0 && !control.as<ImageData>() && !control.as<PopupData>() &&
        !control.has(kControlStatic)) {
        ends = run_kind(control);
    }
    if (control.callback) {
        const HookResult answer = control.callback(control);
        if (answer == HookResult::Cancel) return Activation::Cancels;
        if (answer == HookResult::Accept) ends = true;
    }
    if (control.as<PopupData>() && ui_popup_run(control) == kNoControl) ends = true;
    if (control.has(kControlToggle)) ui_control_toggle(controls, index);
    if (control.has(kControlEndsDialog)) ends = true;
    return ends ? Activation::Ends : Activation::GoesOn;
}

bool ui_control_activate(Controls controls, int index) {
    return ui_control_activate_in_loop(controls, index) != Activation::GoesOn;
}

}  // namespace kestrel
