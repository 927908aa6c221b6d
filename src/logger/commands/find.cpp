/*
 * Asks what to look for and turns the answer into the record the list should show first. The
 * pop-up picks one of three searches, its dialog fills in the search value, and the scene table is
 * searched with it. Esc, an empty search text or a search without a result all leave the found
 * record at 0, and log_find then falls back to the first row shown. The texts typed are kept in
 * the logger's state and offered again the next time.
 */
#include "logger/commands/find.h"

#include "base/text.h"
#include "logger/commands/field_dialogs.h"
#include "logger/commands/menu_bar.h"
#include "logger/state.h"
#include "logger/takes/take_table.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/forms/named_controls.h"

namespace kestrel {
namespace {

// In the order of the pop-up.
enum class FindControl { TapeAndTimecode, Scene, Description, Count };

constexpr int kTapeLength = 3;
constexpr int kSceneLength = 3;
constexpr int kSearchLength = 30;

// The last control of each dialog ends it.
enum class TapeControl { Tape, Timecode, Enter, Count };
// Shared by the scene and the description dialog, which differ only in their OneField.
enum class TextControl { Text, Enter, Count };

// The "Find" dialog: true on Enter, with the tape and the time.
bool log_find_tape_dialog(int& tape, TimeCode& frames) {
    LoggerState& running = log_state();
    // Matches the "00:00:00:00" the field starts with, so Enter without editing the time searches
    // from zero. The time is not kept between uses, unlike the tape.
    frames = 0;
    FormRecord form{.text = "Find",
                    .controls = ui_controls_by_name<TapeControl>(
                        {{TapeControl::Tape, ui_text_field("Tape", running.find_tape, kTapeLength).key('T')},
                         {TapeControl::Timecode, ui_text_field("Timecode", "00:00:00:00", 11).key('i')},
                         {TapeControl::Enter, ui_button("Enter", 'E')}})};
    ui_form_build_entry(form);
    const bool chosen = log_run_fields(form, [&](int field) {
        if (field == index_of(TapeControl::Tape)) log_edit_text(form, field, kTapeLength);
        // The time reaches the caller through `frames`, which the editor changes by reference; the
        // field's text only shows it.
        if (field == index_of(TapeControl::Timecode)) log_edit_time(form, field, frames);
    });
    // Stored before the result is looked at, so a tape typed and then left with Esc is still
    // offered next time.
    running.find_tape = form.controls[index_of(TapeControl::Tape)].text();
    tape = leading_int(running.find_tape);
    return chosen;
}

// What sets one single-field dialog apart from another: the title, the field's label and hot key,
// and the longest text it takes.
struct OneField {
    std::string_view title;
    std::string_view label;
    char key;
    int length;
};

// A dialog of one text field and Enter: true on Enter. `kept` holds the text as the dialog left it, also
// after Esc, for the next use.
bool one_field_dialog(const OneField& field, std::string& kept) {
    FormRecord form{.text = std::string(field.title),
                    .controls = ui_controls_by_name<TextControl>(
                        {{TextControl::Text, ui_text_field(field.label, kept, field.length).key(field.key)},
                         {TextControl::Enter, ui_button("Enter", 'E')}})};
    ui_form_build_entry(form);
    // Enter ends the loop before this function is called, so the only index that arrives here is
    // that of the text field.
    const bool chosen = log_run_fields(form, [&](int text) { log_edit_text(form, text, field.length); });
    kept = form.controls[index_of(TextControl::Text)].text();
    return chosen;
}

bool log_find_scene_dialog(int& scene) {
    // A reference into the logger's state, so what the dialog writes there lasts beyond this call.
    std::string& kept = log_state().find_scene;
    const bool chosen = one_field_dialog({"Find Scene", "Scene", 'S', kSceneLength}, kept);
    scene = leading_int(kept);
    return chosen;
}

// The words are searched for without the blanks that pad the field.
bool log_find_text_dialog(std::string& text) {
    std::string& kept = log_state().find_text;
    const bool chosen = one_field_dialog({"Search Description", "Search for", 'S', kSearchLength}, kept);
    text = std::string(trim_right(kept));
    // Blanks alone count as no search, even on Enter. The kept text itself stays untrimmed.
    return chosen && !text.empty();
}

}  // namespace

FormRecord log_find_menu_build() {
    return log_popup(ui_controls_by_name<FindControl>(
        {{FindControl::TapeAndTimecode, ui_button("Tape & Timecode", 'T').help(kHelpFind)},
         {FindControl::Scene, ui_button("Scene", 'S').help(kHelpFind)},
         {FindControl::Description, ui_button("Description", 'D').help(kHelpFind)}}));
}

RecordNumber log_find() {
    LoggerState& running = log_state();
    const int item = log_run_popup(running.find_menu, MenuControl::Find, kHelpFind);
    // This test must come before the first row is read below. A result of 0 tells log_command to
    // leave the list alone.
    if (item == kNoControl || log_take_list().row_count == 0 || !log_scene_table()) return 0;
    // The record at the top of the list. The scene and description searches are given it along
    // with their value; the tape search is not.
    const RecordNumber first = log_take_list().rows.front().record;
    RecordNumber found = 0;
    int number = 0;
    TimeCode frames = 0;
    std::string text;
    // The dialog stands after the && so that it opens only for the item chosen. `number` holds a
    // tape here and a scene below.
    if (item == index_of(FindControl::TapeAndTimecode) && log_find_tape_dialog(number, frames))
        found = log_find_take(*log_scene_table(), number, frames);
    if (item == index_of(FindControl::Scene) && log_find_scene_dialog(number))
        found = log_find_scene(*log_scene_table(), first, number);
    if (item == index_of(FindControl::Description) && log_find_text_dialog(text))
        found = log_find_description(*log_scene_table(), first, text);
    // With record 41 at the top and nothing found, 41 is returned and the list is filled from the
    // same place again.
    return found > 0 ? found : first;
}

}  // namespace kestrel
