/*
 * Replaces, saves and recovers the EDL, and chooses the source reel, from the Files menu. Each
 * path asks its questions first and touches the shared EditorState last, so that a dismissed
 * dialog leaves everything as it was. Loading and starting afresh carry a held block across the
 * change of EDL, while loading and recovering also bring the effect files into line. The menu's
 * result tells its caller whether the EDL or the source changed.
 */
#include "base/text.h"
#include "dialogs/edl_picker.h"
#include "dialogs/entries.h"
#include "dialogs/reel_picker.h"
#include "editor/commands/commands.h"
#include "editor/effects/effects.h"
#include "editor/overlay/stills.h"
#include "editor/playback/playback.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/timeline/timeline.h"
#include "editor/titles/titles.h"
#include "edl/edit/move.h"
#include "edl/storage/load_save.h"
#include "edl/undo/undo.h"
#include "platform/dos/file.h"
#include "ui/boxes/boxes.h"
#include "ui/forms/field.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/forms/named_controls.h"

namespace kestrel {
namespace {

// An EDL from the disk may name effect files that have gone, and may want some that were never built.
void bring_effect_files_up_to_date() {
    // In this order: the files are looked for, the EDL's effects are checked, and what is then
    // missing is built.
    ed_fx_scan_files();
    ed_fx_validate_files();
    ed_fx_build_missing();
}

constexpr int kReplaceBoxRight = 64;
constexpr int kReplaceBoxUp = 10;

enum class FilesItem { LoadEdit, LoadCapture, Save, New, OpenAvs, Recover, ExportImage, Count };

UiPoint dialog_corner() {
    return ed_below(EditorControl::Files, 24);
}

// The refusals stand at the Files title's right and bottom edges.
UiPoint refusal_corner() {
    const UiRect& title = ed_control(EditorControl::Files).rect;
    return {title.right, title.bottom};
}

// True means that the box has been shown and the caller has just to return.
bool refuse_while_marking() {
    const EditorState& state = ed_state();
    if (!state.lift_pending && !edl_record_is_open(state)) return false;
    ed_message_box(refusal_corner(), "Cannot Change EDL", "Lift or Event in Progress");
    return true;
}

// A held block outlives the EDL that it came from.
template <typename Replace>
void keeping_held_block(Replace replace) {
    // The block is saved before `replace` runs, because that changes the state which holds it, and
    // is taken up again from the new EDL's side. If it can't be reloaded the move is cancelled, so
    // that no move goes on without its block.
    EditorState& state = ed_state();
    const bool held = state.move_block_held && edl_move_block_save(state);
    replace();
    if (held && !edl_move_block_reload(state)) edl_cancel_move(state);
}

// Load Edit and Load Capture both come here and differ just in the order of the list. Nothing in
// the editor changes until a number is chosen.
bool load_edl(bool sorted) {
    EditorState& state = ed_state();
    if (refuse_while_marking()) return false;
    if (state.changes_made && !ed_confirm(dialog_corner(), "Changes Made", "Discard Changes")) return false;
    const std::optional<int> number =
        edl_select_dialog({.title = "Select EDL to Load",
                           .order = sorted ? ListOrder::Sorted : ListOrder::Directory,
                           .none_heading = "Cannot Select EDL",
                           .help_topic = kHelpFiles});
    if (!number) return false;
    const UiPoint at = dialog_corner();
    // Stands until the function returns, so it covers the building of effects as well as the load.
    const BusyBox busy(at.x, at.y, format_text("Loading EDL %03d...", *number));
    keeping_held_block([&] {
        state.record_cursor = 0;
        edl_load_into_editor(state, *number);
    });
    ed_timeline_home();
    bring_effect_files_up_to_date();
    return true;
}

}  // namespace

std::optional<SaveAnswer> ed_save_dialog() {
    const EditorState& state = ed_state();
    std::string number_text = format_text("%3d", state.current_edl);
    // The title as it stands, leading blanks and all: saved again unchanged, it stays the same.
    std::string title = ed_label_of_edl(state.current_edl);
    if (trim(title).empty()) title.clear();
    const UiPoint at = dialog_corner();
    while (true) {
        // Each pass builds the form anew from number_text and title, which is how typed text
        // survives a refusal.
        FormRecord form{.controls = {ui_text_field("EDL Number:", number_text, 3).help(kHelpFiles),
                                     ui_text_field("EDL Label: ", title, 30).help(kHelpFiles),
                                     ui_button(kEdEnterButton, 'E')}};
        if (!ui_form_build_entry(form)) return std::nullopt;
        int result = kNoControl;
        UiRect label_field{};
        {
            // The block takes the form down and restores the loop's options before any message
            // opens. The label's rectangle is copied out for placing the replace question.
            const ShownForm shown(form, at.x, at.y);
            const ScopedValue options(ui_loop_settings().options, kLoopEntryForm);
            result = ui_form_edit_fields(form.controls.slice(0, 3));
            label_field = form.controls[1].rect;
        }
        if (result == kNoControl) return std::nullopt;
        // Copied before the checks, since each `continue` below shows these again.
        number_text = form.controls[0].text();
        title = form.controls[1].text();
        const std::optional<int> number = parse_file_number(number_text);
        if (!number) {
            ed_message_box(at, "Request Denied", "EDL numbers run from 0 to 999");
            continue;
        }
        // The EDL being edited may be saved over itself without a question. Number 7 is looked for
        // as REEL007.dbf.
        if (*number != state.current_edl && dos_file_exists(format_text("REEL%03d.dbf", *number))) {
            // Beside the label that was typed, a little above its bottom.
            const BoxAnswer answer =
                ui_yes_no_box(label_field.left + kReplaceBoxRight, label_field.bottom - kReplaceBoxUp,
                              "Warning: EDL already exists", "Are you sure you want to replace it?");
            // Dismissing the question gives up the save; No goes back to the form for another
            // number.
            if (answer == BoxAnswer::Dismissed) return std::nullopt;
            if (answer == BoxAnswer::No) continue;
        }
        return SaveAnswer{*number, title};
    }
}

namespace {

void save_edl() {
    EditorState& state = ed_state();
    const std::optional<SaveAnswer> answer = ed_save_dialog();
    if (!answer) return;
    const UiPoint at = dialog_corner();
    const BusyBox busy(at.x, at.y, format_text("Saving EDL %03d...", answer->number));
    // The title goes to the titles table only once the EDL is saved, so that a failed save changes nothing.
    if (!edl_save_from_editor(state, answer->number)) return;
    ed_label_set(answer->number, answer->title);
    ed_labels_save();
    // Comes after the save and the titles, so a save that failed is not noted as done.
    edl_undo_note_saved(state, answer->number);
}

// Asks whether or not there are unsaved changes.
bool new_edl() {
    EditorState& state = ed_state();
    if (!ed_confirm(dialog_corner(), "Create New EDL", "Are You Sure?")) return false;
    keeping_held_block([&] { edl_start_new(state); });
    ed_timeline_home();
    return true;
}

bool recover_edl() {
    EditorState& state = ed_state();
    if (!edl_recover(state)) return false;
    ed_timeline_home();
    bring_effect_files_up_to_date();
    return true;
}

}  // namespace

bool ed_open_avs() {
    EditorState& state = ed_state();
    // Just an open record event stands in the way; a pending lift, which stops a load, does not.
    if (edl_record_is_open(state)) {
        ed_message_box(refusal_corner(), "Cannot Change Source File", "Record Event is Active");
        return false;
    }
    const std::optional<int> reel = ui_pick_avs_file({.help_topic = kHelpSourceList});
    if (!reel) return false;
    state.current_source = *reel;
    state.source_position = 0;
    // The picker gives reels, so a still that was the source before must not leave its flag
    // behind.
    state.source_is_still = false;
    // While the paged list is up the source changes without its picture being drawn.
    if (!ed_paged_list_is_up()) ed_show_source_frame();
    return true;
}

bool ed_files_menu() {
    const std::optional<int> item = ed_column_menu(
        ed_below(EditorControl::Files),
        ui_controls_by_name<FilesItem>({{FilesItem::LoadEdit, ed_menu_item(" Load Edit EDL ", 'L')},
                                        {FilesItem::LoadCapture, ed_menu_item(" Load Capture EDL ", 'C')},
                                        {FilesItem::Save, ed_menu_item(" Save EDL ", 'S')},
                                        {FilesItem::New, ed_menu_item(" New EDL ", 'N')},
                                        {FilesItem::OpenAvs, ed_menu_item(" Open AVS ", 'O')},
                                        {FilesItem::Recover, ed_menu_item(" EDL Recover ", 'E')},
                                        {FilesItem::ExportImage, ed_menu_item(" Export Image ", 'x')}}),
        kHelpFiles);
    if (!item) return false;
    switch (ui_control_name<FilesItem>(*item)) {
        case FilesItem::LoadEdit: return load_edl(true);
        case FilesItem::LoadCapture: return load_edl(false);
        // Saving and exporting give false because neither changes the EDL or the source.
        case FilesItem::Save: save_edl(); return false;
        case FilesItem::New: return new_edl();
        case FilesItem::OpenAvs: return ed_open_avs();
        case FilesItem::Recover: return recover_edl();
        case FilesItem::ExportImage: ed_export_source_picture(); return false;
        // No item bears this name; it is listed so that the switch covers the whole enum.
        case FilesItem::Count: return false;
    }
    return false;
}

}  // namespace kestrel
