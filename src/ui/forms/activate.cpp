/*
 * Carries out what happens when a control is activated and tells the calling loop whether to go
 * on, end or cancel. The control's own behaviour runs first, then its callback, its pop-up and its
 * toggle, so the callback sees the state the handler left behind. Any of the handler, an accepting
 * callback, the pop-up or the control's flag can ask for the end. Only a cancelling callback cuts
 * the sequence short.
 */
#include "ui/forms/activate.h"

#include <algorithm>

#include "platform/machine/arithmetic.h"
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

// Any part other than the two step buttons gives 0.
int spinner_step(const ControlRecord& control) {
    switch (ui_control_hit_part(control, ui_pointer_pos())) {
        case ControlPart::StepBack: return -1;
        case ControlPart::StepForward: return 1;
        default: return 0;
    }
}

// The thumb follows the pointer; the step buttons move it by a tenth of its travel, the page buttons by its
// own length.
void scroll(ControlRecord& control) {
    // Steps are in percent of the travel, added to the current position.
    const SliderData& slider = control.as<ScrollerData>()->slider;
    // At least 1, because the page size below divides by it.
    const int travel = std::max(slider.end - slider.start, 1);
    const int length =
        slider.orientation == Orientation::Across ? slider.thumb.width() : slider.thumb.height();
    // A thumb 20 long with 80 of travel gives a page of 25 percent.
    const int page = sys_mul_div_round(100, length, travel);
    int step = 0;
    switch (ui_control_hit_part(control, ui_pointer_pos())) {
        // Dragging sets the position itself, so it must return before the relative step below.
        case ControlPart::Thumb: ui_scroller_drag(control); return;
        case ControlPart::StepBack: step = -10; break;
        case ControlPart::StepForward: step = 10; break;
        case ControlPart::PageBack: step = -page; break;
        case ControlPart::PageForward: step = page; break;
        default: return;
    }
    ui_scroller_set(control, ui_slider_percent(control) + step);
}

// Gives true when the kind handler ends the dialog.
bool run_kind(ControlRecord& control) {
    if (auto* field = control.as<TextFieldData>()) {
        // Without this flag a text field is not edited here, and activating it goes straight on to
        // the callback.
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
        scroll(control);
    }
    return false;
}

}  // namespace

Activation ui_control_activate_in_loop(Controls controls, int index) {
    ControlRecord& control = controls[index];
    bool ends = false;
    // Controls without data, images, pop-ups and static controls have no handler to run, but their
    // callback and flags below still count.
    if (control.data.index() != 0 && !control.as<ImageData>() && !control.as<PopupData>() &&
        !control.has(kControlStatic)) {
        ends = run_kind(control);
    }
    if (control.callback) {
        const HookResult answer = control.callback(control);
        // Returns at once, so neither the pop-up nor the toggle takes effect.
        if (answer == HookResult::Cancel) return Activation::Cancels;
        // Only notes the end: a pop-up still opens and a toggle still switches before the loop is
        // told.
        if (answer == HookResult::Accept) ends = true;
    }
    if (control.as<PopupData>() && ui_popup_run(control) == kNoControl) ends = true;
    if (control.has(kControlToggle)) ui_control_toggle(controls, index);
    if (control.has(kControlEndsDialog)) ends = true;
    return ends ? Activation::Ends : Activation::GoesOn;
}

// For callers that need only know whether to stop; ending and cancelling both give true.
bool ui_control_activate(Controls controls, int index) {
    return ui_control_activate_in_loop(controls, index) != Activation::GoesOn;
}

}  // namespace kestrel
