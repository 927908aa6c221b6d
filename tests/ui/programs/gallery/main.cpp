// gallery: shows the toolkit's pieces one by one, for eyes and for scripts.
#include <array>
#include <functional>

#include "dialogs/program_start.h"
#include "platform/dos/path.h"
#include "platform/machine/program.h"
#include "ui/programs/gallery/gallery.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kHelpTopic = 1;

// One line of a pull-down menu. A plain function pointer is enough, as the gallery functions take
// no arguments and report for themselves.
struct MenuItem {
    std::string_view label;
    char hot_key;
    void (*show)();
};

struct Menu {
    std::string_view title;
    char hot_key;
    std::vector<MenuItem> items;
};

// The order counts: a menu's place here is its place in the bar and in the list of pull-downs, and
// an item's place is the number that comes back when it is chosen. No two entries of one menu
// share a hot key, so Choice has 'H' beside Confirm's 'C'.
const std::array<Menu, 5> kMenus = {{
    {"Forms",
     'F',
     {{"Message", 'M', gallery_message_form},
      {"Check Items", 'C', gallery_check_form},
      {"Radio Items", 'R', gallery_radio_form},
      {"Entry", 'E', gallery_entry_form},
      {"Image Grid", 'I', gallery_image_grid},
      {"Icon Menu", 'O', gallery_icon_menu}}},
    {"Controls", 'C', {{"All Kinds", 'A', gallery_controls}}},
    {"Boxes",
     'B',
     {{"Message", 'M', gallery_message_box},
      {"Confirm", 'C', gallery_confirm_box},
      {"Yes or No", 'Y', gallery_yes_no_box},
      {"Choice", 'H', gallery_choice_box},
      {"Input", 'I', gallery_input_box},
      {"Busy", 'B', gallery_busy_box},
      {"Progress", 'P', gallery_progress_box}}},
    {"Pickers",
     'P',
     {{"One Entry", 'O', gallery_list_picker}, {"Marked Entries", 'M', gallery_marks_picker}}},
    {"Tracking",
     'T',
     {{"Point", 'P', gallery_track_point},
      {"Line", 'L', gallery_track_line},
      {"Rectangle", 'R', gallery_track_rect},
      {"Oval", 'O', gallery_track_oval},
      {"Drag Outline", 'D', gallery_drag_outline},
      {"Size Box", 'S', gallery_size_box},
      {"Window", 'W', gallery_window}}},
}};

FormRecord menu_bar() {
    std::vector<ControlRecord> titles;
    for (const Menu& menu : kMenus) titles.push_back(ui_button(menu.title, menu.hot_key).help(kHelpTopic));
    // Added after all the menus, so its index equals kMenus.size(), which the main loop takes as
    // the sign to stop.
    titles.push_back(ui_button("Quit", 'Q').help(kHelpTopic));
    FormRecord bar{.controls = std::move(titles)};
    ui_form_build_bar(bar, Orientation::Across);
    return bar;
}

FormRecord pull_down(const Menu& menu) {
    std::vector<ControlRecord> items;
    for (const MenuItem& item : menu.items)
        items.push_back(ui_button(item.label, item.hot_key).help(kHelpTopic));
    FormRecord form{.controls = std::move(items)};
    ui_form_build_bar(form, Orientation::Down);
    return form;
}

// "memory", "ems" or "disk" keeps what boxes cover in that store alone.
void choose_store(const Arguments& arguments) {
    const std::pair<std::string_view, unsigned> stores[] = {
        {"memory", kStoreMemory}, {"ems", kStoreEms}, {"disk", kStoreDisk}};
    for (const auto& [name, store] : stores) {
        // Only the first argument is looked at, and only after the test that there is one. Any
        // other word leaves the stores as they were.
        if (!arguments.empty() && arguments.front() == name) ui_saveunder_set_stores(store);
    }
}

int gallery_main(const Arguments& arguments) {
    program_start_screen(arguments, {.help = {"edhelp.hlp"}});
    // Comes before the first box is opened, so the choice holds for everything the gallery covers.
    choose_store(arguments);
    FormRecord bar = menu_bar();
    ui_open_desktop("Toolkit Gallery", &bar);
    ui_iss_load(dos_support_path("ks1c.icn"));
    // Filled completely before the next loop hands out its elements, because push_back can move
    // earlier ones to new storage. It is declared beside the bar, so both last as long as the main
    // loop.
    std::vector<FormRecord> pull_downs;
    for (const Menu& menu : kMenus) pull_downs.push_back(pull_down(menu));
    // Runs over the menus only; Quit is the one title without a pull-down.
    for (std::size_t i = 0; i < kMenus.size(); ++i)
        ui_control_attach_popup(bar.controls[static_cast<int>(i)], pull_downs[i]);
    gallery_status("Ready");
    while (true) {
        // The result holds both the title and the item. Choosing Choice under Boxes gives index 2
        // and item 3, which calls gallery_choice_box.
        const int chosen = ui_form_select(bar.controls);
        const int index = ui_selected_index(chosen);
        const int item = ui_selected_item(chosen);
        if (index == static_cast<int>(kMenus.size())) break;
        // Both numbers are checked as signed values before the casts, since a negative one would
        // turn into a huge position. A result that names no item fails the test and the bar simply
        // waits again.
        if (index >= 0 && index < static_cast<int>(kMenus.size()) && item >= 0 &&
            item < static_cast<int>(kMenus[static_cast<std::size_t>(index)].items.size())) {
            kMenus[static_cast<std::size_t>(index)].items[static_cast<std::size_t>(item)].show();
        }
    }
    ui_exit_with_message("EXIT");
}

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
    return kestrel::machine_main(argc, argv, kestrel::gallery_main);
}
