#include "logger/commands/find.h"

#include "base/text.h"
#include "logger/commands/field_dialogs.h"
#include "logger/commands/menu_bar.h"
#include "logger/state.h"
#include "logger/takes/take_table.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"

namespace kestrel {
namespace {

// The "Find" dialog: true on Enter, with the tape and the time.
bool log_find_tape_dialog(int& tape, TimeCode& frames) {
    LoggerState& running = log_state();
    frames = 0;
    FormRecord form{
        .text = "Find",
        .controls = {ui_text_field("Tape", running.find_tape, 3).key('T'),
                     ui_text_field("Timecode", "00:00:00:00", 11).key('i'), ui_button("Enter", 'E')}};
    ui_form_build_entry(form);
    const bool chosen = log_run_fields(form, [&](int field) {
        if (field == 0) log_edit_text(form, 0, 3);
        if (field == 1) log_edit_time(form, 1, frames);
    });
    running.find_tape = form.controls[0].text();
    tape = leading_int(running.find_tape);
    return chosen;
}

bool log_find_scene_dialog(int& scene) {
    LoggerState& running = log_state();
    FormRecord form{
        .text = "Find Scene",
        .controls = {ui_text_field("Scene", running.find_scene, 3).key('S'), ui_button("Enter", 'E')}};
    ui_form_build_entry(form);
    const bool chosen = log_run_fields(form, [&](int) { log_edit_text(form, 0, 3); });
    running.find_scene = form.controls[0].text();
    scene = leading_int(running.find_scene);
    return chosen;
}

// The words are searched for without the blanks that pad the field.
bool log_find_text_dialog(std::string& text) {
    LoggerState& running = log_state();
    FormRecord form{
        .text = "Search Description",
        .controls = {ui_text_field("Search for", running.find_text, 30).key('S'), ui_button("Enter", 'E')}};
    ui_form_build_entry(form);
    const bool chosen = log_run_fields(form, [&](int) { log_edit_text(form, 0, 30); });
    running.find_text = form.controls[0].text();
    text = std::string(trim_right(running.find_text));
    return chosen && !text.empty();
}

}  // namespace

RecordNumber log_find() {
    LoggerState& running = log_state();
    const int item = log_run_popup(running.find_menu, kFind, kHelpFind);
    if (item == kNoControl || log_take_list().row_count == 0 || !log_scene_table()) return 0;
    const RecordNumber first = log_take_list().rows.front().record;
    RecordNumber found = 0;
    int number = 0;
    TimeCode frames = 0;
    std::string text;
    if (item == 0 && log_find_tape_dialog(number, frames))
        found = log_find_take(*log_scene_table(), number, frames);
    if (item == 1 && log_find_scene_dialog(number)) found = log_find_scene(*log_scene_table(), first, number);
    if (item == 2 && log_find_text_dialog(text))
        found = log_find_description(*log_scene_table(), first, text);
    return found > 0 ? found : first;
}

}  // namespace kestrel
