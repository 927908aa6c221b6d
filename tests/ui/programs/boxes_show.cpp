// Shows each box, picker and window of the toolkit from a column of buttons, for pictures and scripts:
//     build/bin/drive --program boxes_show SCRIPT     with steps such as  key L / see "Select AVS File" /
//     shot list.png
#include "base/text.h"
#include "platform/dos/path.h"
#include "platform/machine/program.h"
#include "ui/screen/console.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Gives 23 lines for the list boxes, from "001 VAL-R Reel 1 of the demo job" on; that is more than
// the seven lines the List entry asks for, so not all of them show at once.
std::vector<std::string> reel_names() {
    std::vector<std::string> names;
    for (int reel = 1; reel <= 23; ++reel)
        names.push_back(format_text("%03d VAL-R Reel %d of the demo job", reel, reel));
    return names;
}

void show_progress() {
    // Lives to the end of the function, so the filled progress box is still up behind the "Done"
    // message.
    ProgressBox progress(kCentred, kCentred, "Copying Reels", "50%:0%:100%");
    // Eleven steps, 0 to 100, with six idle calls after each, make 66 idle calls while the box
    // fills.
    for (int percent = 0; percent <= 100; percent += 10) {
        progress.set(percent);
        for (int field = 0; field < 6; ++field) ui_input_idle();
    }
    ui_message_box("Copying Reels", "Done");
}

void show_window() {
    const int window = ui_window_create("Notes", nullptr, 300, 160);
    if (window == kNoWindow) return;
    // The write calls take no window number, so the window has to be shown before them. Hiding
    // comes before destroying, while the number is still valid.
    ui_window_show(window, 300, 200);
    ui_window_write("Text wraps at the edge of the window and scrolls at its foot.\n\tA tab, then more.\n");
    ui_window_write("Press a key.");
    ui_wait_key(false);
    ui_window_hide(window);
    ui_window_destroy(window);
}

void show_icons() {
    // Declared before anything is drawn, so it holds the screen as it was. The destructors run in
    // reverse order: the busy box goes first, then this area.
    const SavedArea under({190, 50, 630, 280});
    const BusyBox busy(40, 380, "Icons of ks1c.icn");
    // Icon numbers start at 1 and run eight to a row, 52 pixels apart. Icon 9 gives column 0 and
    // row 1, so it is drawn at 200, 112.
    for (int n = 1; n <= ui_iss_count(); ++n)
        ui_iss_draw(n, {200 + ((n - 1) % 8) * 52, 60 + ((n - 1) / 8) * 52}, kStyleImageCell);
    ui_wait_key(false);
}

// One button of the menu and what it opens. An empty show marks the entry that ends the program.
struct Entry {
    const char* label;
    char key;
    std::function<void()> show;
};

const std::vector<Entry>& entries() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The order here is both the order of the buttons and the index by which a choice is looked
    // up.
    static const std::vector<Entry> all = {
        {"Message", 'M', [] { ui_message_box("Cannot Select AVS File", "No Files Present"); }},
        {"Confirm", 'C', [] { ui_confirm_box("Remove Marked EDLs", "Are You Sure?"); }},
        {"Reverse", 'R',
         [] { ui_confirm_box(kCentred, kCentred, "Insert", "Which way?", ButtonPair::NormalReverse); }},
        {"Yes/No", 'Y', [] { ui_yes_no_box("Exit Logging", "Save the take list\nbefore leaving?"); }},
        {"Input", 'I',
         [] {
             std::string name = "REEL";
             ui_input_box(kCentred, kCentred, "New Job Name", name, 8);
         }},
        {"Busy", 'B',
         [] {
             const BusyBox outer("Getting Ready...");
             const BusyBox inner(kCentred, 300, "Removing marked EDLs\nplease wait");
             ui_wait_key(false);
         }},
        {"Progress", 'P', show_progress},
        {"List", 'L',
         [] { ui_list_pick({.title = "Select AVS File", .lines = 7, .width = 35}, reel_names()); }},
        {"Marks", 'K', [] { ui_list_pick_many({.title = "Mark Reels", .width = 30}, reel_names()); }},
        {"Help", 'H', [] { ui_help_show(1); }},
        {"Window", 'W', show_window},
        {"Icons", 'N', show_icons},
        {"Quit", 'Q', {}},
    };
    return all;
}

FormRecord menu_form() {
    FormRecord form{.text = "Boxes", .style = kStyleMessageForm};
    std::vector<ControlRecord> controls;
    int top = 30;
    // Buttons go down in steps of 26 from 30: the first spans 30 to 50, the second 56 to 76. After
    // 13 entries top is 368, which makes the form's bottom 374, so a new entry lengthens the form
    // by itself.
    for (const Entry& entry : entries()) {
        controls.push_back(ui_button(entry.label, entry.key).at({16, top, 111, top + 20}));
        top += 26;
    }
    form.rect = {0, 0, 127, top + 6};
    form.controls = ControlList(std::move(controls));
    return form;
}

int boxes_show_main(const Arguments& arguments) {
    ui_graphics_start(arguments);
    ui_load_look("ksc.att");
    ui_open_desktop("Toolkit boxes");
    ui_iss_load(dos_support_path("ks1c.icn"));
    ui_help_book() = {"edhelp.hlp", 30};
    ui_input_start();
    FormRecord menu = menu_form();
    for (;;) {
        // Made afresh on each turn and kept until the turn ends, so the menu stays on screen
        // behind the box that an entry opens. Leaving the loop also takes it down before input is
        // stopped.
        const ShownForm shown(menu, 20, 40);
        const int chosen = ui_form_select_dialog(menu);
        // Dismissing the menu does not end the program; it is only shown again. This test must
        // come before the choice is used as an index.
        if (chosen == kNoControl) continue;
        const Entry& entry = entries()[ui_selected_index(chosen)];
        if (!entry.show) break;
        entry.show();
    }
    ui_input_stop();
    ui_exit_with_message("EXIT");
}

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::boxes_show_main);
}
