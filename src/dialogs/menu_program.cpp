/*
 * Brings up the menu programs' screen, lays out their icons, and checks that a program exists
 * before handing over to it. The screen comes first because later steps report their failures in
 * message boxes. A launch that fails its check returns to the caller after the message, so the
 * menu can carry on.
 */
#include "dialogs/menu_program.h"

#include <cerrno>

#include "base/text.h"
#include "media/fatal.h"
#include "platform/machine/program.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

void menu_rtv_fatal_error(int16_t code) {
    // The cast keeps a negative code to four hex digits: -2 prints as fffe, not fffffffe.
    ui_fatal_stop(format_text("Durod Fatal error %04x.\n", static_cast<uint16_t>(code)));
}

}  // namespace

void menu_open_desktop(const Arguments& arguments) {
    program_start_screen(arguments, {.help = {"kshelp1.hlp"}});
    rtv_set_fatal_hook(menu_rtv_fatal_error);
    ui_open_desktop(menu_title());
    menu_catalog_attach();
}

void menu_start(const Arguments& arguments, std::string_view icon_file, const IconFailure& failure) {
    menu_open_desktop(arguments);
    program_check_ems();
    program_load_icons(icon_file, failure);
}

FormRecord menu_icon_form(std::string_view title, const UiRect& rect, const IconGrid& grid,
                          const std::vector<IconMenuItem>& items) {
    const int columns = static_cast<int>(grid.lefts.size());
    FormRecord form = ui_icon_menu(title, rect, columns, items);
    // Icons fill the grid row by row: with 3 columns, item 4 goes to column 1 of row 1. `lefts`
    // must not be empty, and `tops` needs an entry for each row used.
    for (int i = 0; i < form.controls.count(); ++i) {
        UiRect& icon = form.controls[i].rect;
        const UiPoint corner = {grid.lefts[i % columns], grid.tops[i / columns]};
        // The caption moves sideways by the same distance as its icon, so this must be worked out
        // before `icon` is overwritten.
        form.text_items[i].x += corner.x - icon.left;
        form.text_items[i].y = corner.y + grid.caption_drop;
        icon = UiRect::sized(corner, icon.width(), icon.height());
    }
    return form;
}

bool menu_check_launch(ChainCommand command) {
    const auto exists = [&](bool catalog_present) {
        return machine_program_exists(sys_chain_launch(command, "", catalog_present).program);
    };
    // Without the catalogue both the preparation tool and its target are needed.
    if (exists(true) && exists(sys_catalog_present())) return true;
    ui_message_box("Error: Cannot Start Program",
                   format_text("spawn error %d %s", ENOENT, std::string(command).c_str()));
    return false;
}

void menu_launch(ChainCommand command) {
    if (menu_check_launch(command)) sys_chain_program(command, ui_iss_current());
}

void menu_get_ready_and_launch(ChainCommand command, int x, int y) {
    // Checked before the busy box goes up, so that the error message does not appear together with
    // "Getting Ready...".
    if (!menu_check_launch(command)) return;
    const BusyBox busy(x, y, "Getting Ready...");
    menu_launch(command);
}

}  // namespace kestrel
