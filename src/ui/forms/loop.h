// The two modal loops over a table of controls, their settings, and the searches that they are made of.
// The control under the pointer is the current one; the arrow keys work by moving the pointer.
#pragma once

#include <functional>

#include "ui/forms/form.h"
#include "ui/scoped_value.h"

namespace kestrel {

// Loop options.
inline constexpr unsigned kLoopEscCancels = 0x01;
inline constexpr unsigned kLoopOutsideCancels = 0x02;   // a press on no control
inline constexpr unsigned kLoopOtherKeyCancels = 0x04;  // a key that is no hot key; Esc among text fields
inline constexpr unsigned kLoopEnterEnds = 0x08;        // among text fields and text lists
inline constexpr unsigned kLoopInTextList = 0x10;       // set while a text list is edited
inline constexpr unsigned kLoopDefault = kLoopEscCancels | kLoopOutsideCancels;
inline constexpr unsigned kLoopEntryForm = kLoopDefault | kLoopOtherKeyCancels | kLoopEnterEnds;

// Sees every event first (it is ui_event_last), with the control under the pointer or null.
using EventHook = std::function<HookResult(ControlRecord*)>;
// Called on every pass of a loop, with the pointer's position.
using IdleHook = std::function<void(UiPoint)>;
// May move the corner at which a pop-up is about to be shown.
using PopupHook = std::function<void(FormRecord&, UiPoint&)>;

struct LoopSettings {
    unsigned options = kLoopDefault;
    EventHook event_hook{};
    IdleHook idle_hook{};
    PopupHook popup_hook{};
    int item_shift = 4;
};

// For one dialog:  ScopedValue options(ui_loop_settings().options, kLoopEntryForm);
LoopSettings& ui_loop_settings();

// For good. An empty hook clears it.
void ui_form_set_loop_options(unsigned options);
unsigned ui_form_loop_options();
bool ui_loop_option(unsigned option);
void ui_form_set_event_hook(EventHook hook);
void ui_form_set_idle_hook(IdleHook hook);
void ui_form_set_popup_hook(PopupHook hook);
// 4 to 16; anything else is ignored.
void ui_form_set_item_shift(int bits);
int ui_form_item_shift();

// Whether the chosen control stays inverted when the loop ends.
enum class Highlight { Remove, Keep };

// Menu style: gives the index of the control chosen, or kNoControl. In a table with pop-ups the result
// also holds the pop-up's item, which is -1 for a plain control: split it with the two functions below.
// The item lies above the item shift, or above the index of the table's last control when that needs more
// bits, so that no index of a long table is cut short; split a result before the next select loop runs.
int ui_form_select(Controls controls, Highlight highlight = Highlight::Remove);
int ui_selected_index(int result);
int ui_selected_item(int result);

// Dialog style: activates controls in place until one ends the dialog, and gives its index. Esc gives the
// index under the pointer, so tell a cancel by ui_event_in_dialog, or use ui_form_run_dialog.
int ui_form_run(Controls controls, Highlight highlight = Highlight::Remove);

// The same two loops over a shown form, as most dialogs want them: a press inside the frame on no control
// is ignored, and Esc or a press outside the frame gives kNoControl and leaves no highlight.
int ui_form_select_dialog(FormRecord& form, Highlight highlight = Highlight::Remove);
int ui_form_run_dialog(FormRecord& form, Highlight highlight = Highlight::Remove);

// Runs a control's kind handler, callback, pop-up and toggle. True when that ends the dialog.
bool ui_control_activate(Controls controls, int index);
int ui_popup_run_select(ControlRecord& control);
int ui_popup_run(ControlRecord& control);

// These give an index, or kNoControl.
int ui_controls_hit_test(Controls controls, UiPoint point);
int ui_controls_find_hotkey(Controls controls, const InputEvent& event);
// Moves the pointer onto the neighbour that an arrow key leads to.
int ui_controls_navigate(Controls controls, int current, Key arrow);
int ui_controls_prev_enabled(Controls controls, int current);
int ui_controls_next_enabled(Controls controls, int current);
int ui_controls_prev_in_group(Controls controls, int current);
int ui_controls_next_in_group(Controls controls, int current);

// Makes a control the current one.
void ui_point_at(const ControlRecord& control);

}  // namespace kestrel
