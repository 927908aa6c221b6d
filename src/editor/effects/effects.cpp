/*
 * Joins the effect questions and the effect file pass to the edit screen. The command gets a
 * choice through the dialogs defined here and applies it to the video or the overlay track,
 * whichever button is on; only the video path goes on to build files. Building scans the
 * directory, validates the events against that scan and then renders, and each step relies on the
 * one before. If the user answers an interruption by disabling effects, a flag kept here makes
 * later build calls return at once.
 */
#include "editor/effects/effects.h"

#include <algorithm>
#include <optional>

#include "dialogs/program_start.h"
#include "editor/effects/effect_choice.h"
#include "editor/effects/effect_files.h"
#include "editor/mixer/button_row.h"
#include "editor/overlay/placement.h"
#include "editor/overlay/stills.h"
#include "editor/playback/playback.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/state.h"
#include "editor/timeline/timeline.h"
#include "edl/edit/overlay_edits.h"
#include "edl/undo/undo.h"
#include "platform/machine/state.h"
#include "ui/boxes/boxes.h"
#include "ui/draw/image_set.h"
#include "ui/forms/form.h"
#include "ui/forms/icon_menu.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/scoped_value.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

// Kept apart from the spfx_enabled setting, which the user's answer leaves as it was; building
// needs the setting on and this flag off.
struct EffectsState {
    bool disabled = false;  // the user's answer to an interrupted pass
};

EffectsState& effects() {
    return machine_local<EffectsState>();
}

// The hooks hold a reference to the caller's busy box, so that variable must outlive them. Filling
// the optional puts the box up and emptying it takes it down.
FxBuildHooks screen_hooks(std::optional<BusyBox>& busy) {
    return {.working_box =
                [&busy](bool shown) {
                    if (shown) {
                        busy.emplace("Building Special Effects\nPlease Wait...");
                    } else {
                        busy.reset();
                    }
                },
            .key_waiting = [] { return ui_event_pending() && ui_event_peek().is_keyboard(); },
            .ask_yes_no = [](std::string_view title,
                             std::string_view text) { return ed_ask_yes_no(title, text) == BoxAnswer::Yes; }};
}

std::optional<FxMode> ask_mode() {
    // The raised depth lasts until the function returns, on a cancel as well, when ScopedValue
    // puts the old value back.
    const ScopedValue depth(ed_state().dialog_depth, ed_state().dialog_depth + 1);
    const std::optional<int> chosen = ed_button_row_choice(
        "Select Mode",
        {ui_button("Overlay", 'O').help(kHelpEffects), ui_button("Video", 'V').help(kHelpEffects)},
        ed_below(EditorControl::Effect));
    if (!chosen) return std::nullopt;
    // The answer is the button's position, so this test depends on Overlay being listed first.
    return *chosen == 0 ? FxMode::Overlay : FxMode::Video;
}

// A column of items under a title, below the Effect icon.
std::optional<FxMenuItem> ask_effect(bool freeze_enabled, bool overlay_enabled) {
    // The items must stand in the order of FxMenuItem, because the chosen position is cast
    // straight to it: position 2 is FadeIn. Fade Out already has the letter O, so Overlay answers
    // to V.
    std::vector<ControlRecord> items = {ed_menu_item(" Dissolve ", 'D'),
                                        ed_menu_item(" Wipe ", 'W'),
                                        ed_menu_item(" Fade In ", 'I'),
                                        ed_menu_item(" Fade Out ", 'O'),
                                        ed_menu_item(" Cut ", 'C'),
                                        ed_menu_item(" Freeze ", 'F', freeze_enabled),
                                        ed_menu_item(" Overlay ", 'V', overlay_enabled)};
    for (ControlRecord& item : items) item = item.help(kHelpEffects);
    FormRecord menu{.controls = ControlList(std::move(items))};
    if (!ui_form_build_bar(menu, Orientation::Down)) return std::nullopt;
    // Laying out the bar enables every item.
    const int freeze = static_cast<int>(FxMenuItem::Freeze);
    const int overlay = static_cast<int>(FxMenuItem::Overlay);
    if (!freeze_enabled) menu.controls[freeze] = menu.controls[freeze].without(kControlEnabled);
    if (!overlay_enabled) menu.controls[overlay] = menu.controls[overlay].without(kControlEnabled);
    ui_form_title_menu(menu, "Select SPFX");
    const ScopedValue depth(ed_state().dialog_depth, ed_state().dialog_depth + 1);
    const UiPoint at = ed_below(EditorControl::Effect);
    const ShownForm shown(menu, at.x, at.y);
    const int chosen = ui_form_select_dialog(menu);
    // No choice has to be caught before the cast below, which would otherwise turn it into a menu
    // item.
    if (chosen == kNoControl) return std::nullopt;
    return static_cast<FxMenuItem>(ui_selected_index(chosen));
}

// The picker's icons are drawn from a set of their own, loaded only while it is up: the toolkit holds few.
std::optional<int> ask_wipe_cell() {
    // Loading a set makes it the current one.
    const int previous_set = ui_iss_current();
    const int wipe_icons = program_load_icons("KSWIPESC.ICN", {.heading = "Error: Wipe Icons"});
    std::vector<IconMenuItem> items;
    // Cells count from 0 but the set's pictures from 1, so cell 3 shows picture 4. The icon file
    // must therefore follow the order of kWipePickerCells.
    for (int k = 0; k < static_cast<int>(kWipePickerCells.size()); ++k)
        items.push_back({.image = k + 1, .help_topic = kHelpEffects});
    constexpr int kColumns = 5;
    constexpr int kCellWidth = 64;
    // Room for two rows of five cells, each an icon and two text lines high, plus two more lines.
    // With 16-pixel lines and 48-pixel icons that is 32 + 2 * 80 = 192. The icon size is that of
    // the current set, so the wipe icons must be loaded by now. An eleventh cell would need a
    // third row.
    const int height = 2 * ui_line_height() + 2 * (ui_iss_size().height + 2 * ui_line_height());
    FormRecord menu = ui_icon_menu("Select wipe pattern",
                                   UiRect::sized({0, 0}, kColumns * kCellWidth, height), kColumns, items);
    std::optional<int> cell;
    // If the form cannot be shown, the cell stays empty and counts as a cancel, and control still
    // reaches the clean-up of the icon set.
    if (ui_form_show(menu)) {
        const int chosen = ui_form_select_dialog(menu);
        if (chosen != kNoControl) cell = ui_selected_index(chosen);
        ui_form_hide(menu);
    }
    ui_iss_free(wipe_icons);
    ui_iss_select(previous_set);
    return cell;
}

std::optional<bool> ask_reversed() {
    const BoxAnswer answer =
        ui_confirm_box(kCentred, kCentred, "Wipes", "Select Wipe Direction", ButtonPair::NormalReverse);
    // Dismissing gives an empty result, which cancels the whole choice; false is a real answer and
    // means the normal direction.
    if (answer == BoxAnswer::Dismissed) return std::nullopt;
    return answer == BoxAnswer::Reverse;
}

FxDialogs screen_dialogs() {
    return {.message = [](std::string_view title, std::string_view text) { ed_message_box(title, text); },
            .mode = ask_mode,
            .effect = ask_effect,
            .wipe_cell = ask_wipe_cell,
            .reversed = ask_reversed,
            .length = [] { return ed_number_entry("Effect length", "Frames"); },
            .overlay_placement =
                [](OverlayEvent& event) {
                    const bool accepted = ed_overlay_edit_travel(event);
                    ed_timeline_redraw();
                    ed_show_both_frames();
                    return accepted;
                }};
}

}  // namespace

std::optional<FxChoice> ed_fx_select() {
    EditorState& state = ed_state();
    // A copy from before the questions. Settling the mode can change the buttons even when the
    // user cancels later, so the comparison is made whether or not there is a choice.
    const PerTrack<bool> buttons = state.record_enable;
    const std::optional<FxChoice> choice = ed_fx_choose(state, screen_dialogs());
    if (state.record_enable != buttons) ed_timeline_redraw();
    return choice;
}

void ed_fx_command() {
    ed_show_record_frame();
    ed_store_work_still();
    const std::optional<FxChoice> choice = ed_fx_select();
    if (!choice) return;
    EditorState& state = ed_state();
    // A choice comes back only with exactly one of these two buttons on, so the branches cannot
    // compete.
    if (state.record_enable[kVideoTrack]) {
        if (!edl_apply_effect(state, choice->kind, choice->length, choice->wipe)) return;
        // Building comes before the refresh because rendering draws in the display buffers and
        // would overwrite the refreshed frame.
        ed_fx_build_missing();
        ed_refresh_record_frame();
    } else if (state.record_enable[kOverlayTrack]) {
        // A refused transition returns before the backup, so it leaves no undo step.
        if (!ed_overlay_set_transition(state, choice->kind, choice->length, choice->wipe)) return;
        edl_undo_backup(state, UndoAction::OverlayEffect);
    }
    ed_timeline_redraw();
}

// Judges by the last scan: with none made, no number counts as used and the video events lose
// their file numbers.
void ed_fx_validate_files() {
    ed_fx_validate_events(ed_state().edl);
}

void ed_fx_build_missing() {
    EditorState& state = ed_state();
    if (!state.settings.spfx_enabled || effects().disabled) return;
    ed_fx_scan_files();
    ed_fx_validate_files();
    // Declared here so that it outlives the hooks that refer to it.
    std::optional<BusyBox> busy;
    const FxBuildResult result = ed_fx_build_all(state.edl, screen_hooks(busy));
    // Noted before the early return below, so the answer counts even when the pass was interrupted
    // before its first file.
    if (result.disable_effects) effects().disabled = true;
    // The count decides, not how the pass ended: two files built before a key press are still a
    // change to keep.
    if (result.built == 0) return;
    // The EDL now names the new files, which a save should keep.
    state.changes_made = true;
    // The newest snapshot should know the new files; the render used both display buffers.
    edl_undo_rewrite_last(state);
    ed_show_both_frames();
}

}  // namespace kestrel
