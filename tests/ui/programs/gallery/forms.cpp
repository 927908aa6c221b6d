/*
 * Builds one form of each type, runs it and reports the outcome on the status line. Most functions
 * follow the same path: fill a FormRecord, let a builder lay it out, show it, run it, then read
 * the choice and the control states back from the same record. The entry form goes straight to its
 * own run call, and the icon menu reports through a callback for each entry.
 */
#include <string>

#include "base/text.h"
#include "ui/programs/gallery/gallery.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// kNoControl is no position in the list, so it is caught before the lookup. In the message form, 1
// gives "Cancel".
std::string answer(const FormRecord& form, int chosen) {
    return chosen == kNoControl ? std::string("none") : form.controls[chosen].label;
}

}  // namespace

void gallery_message_form() {
    FormRecord form{.text = "A message form\nwith two lines of text",
                    .controls = {ui_button("Okay", 'O'), ui_button("Cancel", 'C')},
                    .text_items = {{0, 0, "and a text item"}}};
    // The record has no rectangle of its own, so it must be laid out before it is shown.
    ui_form_build_message(form);
    const ShownForm shown(form);
    gallery_status("Message form: " + answer(form, ui_form_run_dialog(form)));
}

void gallery_check_form() {
    FormRecord form{.text = "Check items",
                    .controls = {ui_check_item("Limit Motion", 'L'), ui_check_item("Loop Play", 'P', true),
                                 ui_button("Okay", 'O'), ui_button("Cancel", 'C')}};
    ui_form_build_toggles(form);
    const ShownForm shown(form);
    const int chosen = ui_form_run_dialog(form);
    // The items are read whichever button closed the form, so Cancel also reports them as they
    // stand.
    gallery_status(format_text("Check items: %s, Limit %s, Loop %s", answer(form, chosen).c_str(),
                               form.controls[0].is_on() ? "on" : "off",
                               form.controls[1].is_on() ? "on" : "off"));
}

void gallery_radio_form() {
    FormRecord form{.text = "Video standard",
                    .controls = {ui_radio_item("NTSC", 'N', true), ui_radio_item("PAL", 'P'),
                                 ui_radio_item("SECAM", 'S'), ui_button("Okay", 'O')}};
    ui_form_build_toggles(form);
    const ShownForm shown(form);
    ui_form_run_dialog(form);
    std::string on = "none";
    // Positions 0 to 2 are the radio items and 3 is the button; a further standard needs a higher
    // limit here. If none is on, "none" stays.
    for (int i = 0; i < 3; ++i) {
        if (form.controls[i].is_on()) on = form.controls[i].label;
    }
    gallery_status("Radio items: " + on);
}

void gallery_entry_form() {
    FormRecord form{.text = "New tape",
                    .controls = {ui_text_field("Name:", "Interview", 12), ui_text_field("Reel:", "001", 3),
                                 ui_button("Okay", 'O'), ui_button("Cancel", 'C')}};
    const int chosen = ui_form_run_entry(form);
    gallery_status(format_text("Entry: %d, %s, %s", chosen, form.controls[0].text().c_str(),
                               form.controls[1].text().c_str()));
}

void gallery_image_grid() {
    std::vector<ControlRecord> cells;
    // Image numbers and keys both start at 1: the first cell is image 1 with key '1', the last
    // image 6 with key '6'. Six cells fill the three by two grid.
    for (int i = 0; i < 6; ++i) cells.push_back(ui_icon(i + 1, static_cast<char>('1' + i)));
    FormRecord grid{.text = "Images", .controls = std::move(cells)};
    // A failed build leaves nothing to show, so it is reported and the function ends before the
    // form is put up.
    if (!ui_form_build_image_grid(grid, kCurrentImageSet, {}, 3, 2)) {
        gallery_status("Image grid: no image set");
        return;
    }
    const ShownForm shown(grid);
    const int chosen = ui_form_select_dialog(grid);
    // Cells are reported from 1 to 6, which leaves 0 free to mean that none was chosen.
    gallery_status(format_text("Image grid: %d", chosen == kNoControl ? 0 : chosen + 1));
}

void gallery_icon_menu() {
    const auto tell = [](std::string_view what) {
        // Each callback owns a copy of its text, since it runs after tell has returned. The
        // rectangle it is given is not used.
        return [text = std::string(what)](const UiRect&) { gallery_status("Icon menu: " + text); };
    };
    ui_icon_menu_open("Icon Menu", {120, 100, 519, 339}, 3,
                      {{"Edit", 'E', 1, 1, tell("Edit")},
                       {"Prepare", 'P', 2, 1, tell("Prepare")},
                       {"Complete", 'C', 3, 1, tell("Complete")},
                       {"Utilities", 'U', 4, 1, tell("Utilities")},
                       {"Jobs", 'J', 5, 1, tell("Jobs")},
                       {"Help", 'H', 6, 1, tell("Help")}});
}

}  // namespace kestrel
