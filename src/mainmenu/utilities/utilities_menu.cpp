/*
 * Shows the Utilities menu and its Copy, Delete and System sub-menus, and starts the tool behind
 * each icon. Each menu is a table of captions, keys, icons, help topics and actions that open_menu
 * turns into a form, runs and hides again. An action either calls a function of this program or
 * goes through hand_over, which releases the menu driver first. The functions keep no state of
 * their own between calls.
 */
#include "mainmenu/utilities/utilities_menu.h"

#include "base/text.h"
#include "dialogs/menu_program.h"
#include "mainmenu/icons.h"
#include "mainmenu/services.h"
#include "mainmenu/transfer/copy_command.h"
#include "mainmenu/utilities/avs_copy.h"
#include "mainmenu/utilities/deletions.h"
#include "mainmenu/utilities/media_deletions.h"
#include "mainmenu/utilities/reports_menu.h"
#include "mainmenu/utilities/scene_log_copy.h"
#include "mainmenu/utilities/still_export.h"
#include "ui/program/launcher.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Returns only when the menu's run has ended. A sub-menu opened by an action therefore nests
// inside its parent's call, and the parent's form is hidden last.
void open_menu(std::string_view title, const UiRect& rect, const IconGrid& grid,
               const std::vector<IconMenuItem>& items) {
    FormRecord menu = menu_icon_form(title, rect, grid, items);
    ui_form_show_in_place(menu);
    ui_icon_menu_run(menu);
    ui_form_hide(menu);
}

// The outside tools come back to this menu; the board must be quiet before they take it.
template <typename Run>
void hand_over(Run run) {
    // Release comes first because run() does not return until the tool is done. Any callable fits,
    // so a plain function such as sys_run_backup and a capturing lambda both work.
    menu_driver_release();
    run();
}

// Three lefts by two tops give six cells, one for each item, so a seventh item needs another
// position in the grid. Actions receive a UiRect; the lambdas drop it for functions that take no
// argument.
void util_copy_menu() {
    open_menu(
        " Copy Menu", {114, 184, 537, 376},
        {.lefts = {170, 300, 430}, .tops = {212, 296}, .caption_drop = 72},
        {
            {"EDLs", 'E', kIconCopyEdls, kHelpCopy, [](const UiRect&) { onl_copy_command(); }},
            {"AVS Files", 'A', kIconCopy, kHelpCopy, util_copy_avs_files},
            {"Scene Logs", 'S', kIconSceneLogs, kHelpCopy, [](const UiRect&) { util_copy_scenes_log(); }},
            {"Backup Job", 'B', kIconBackup, kHelpCopy, [](const UiRect&) { hand_over(sys_run_backup); }},
            {"Restore Job", 'R', kIconRestore, kHelpCopy, [](const UiRect&) { hand_over(sys_run_restore); }},
            {"Export Still", 'X', kIconExportStill, kHelpCopy, util_export_still},
        });
}

void util_delete_menu() {
    open_menu(
        " Delete Menu", {114, 184, 537, 376},
        {.lefts = {170, 300, 430}, .tops = {212, 296}, .caption_drop = 72},
        {
            {"EDLs", 'E', kIconDeleteEdls, kHelpDelete, [](const UiRect&) { util_remove_edls(); }},
            {"AVS Files", 'A', kIconDeleteAvs, kHelpDelete, [](const UiRect&) { util_delete_avs(); }},
            {"FX Maintenance", 'F', kIconEffectMaintenance, kHelpDelete, util_remove_effects},
            {"Digitizer Settings", 'D', kIconDigitizerSettings, kHelpDelete,
             [](const UiRect&) { util_delete_presets(); }},
            {"Overlays", 'O', kIconDeleteOverlays, kHelpDelete, [](const UiRect&) { util_delete_stills(); }},
            {"UltraQV", 'S', kIconDeleteUltraQv, kHelpDelete, [](const UiRect&) { util_remove_uqv_files(); }},
        });
}

// 'A' or 'B'; 0 when the user backed out.
char util_pick_floppy() {
    const std::optional<int> drive =
        menu_choice_dialog({.text = "Select Drive for Format",
                            .buttons = {ui_button("A:", 'A'), ui_button("B:", 'B')},
                            .help_topic = kHelpSystem});
    if (!drive) return 0;
    // The dialog answers with the button's position, not its key letter, so the order of the
    // buttons decides the drive: position 0 gives 'A', anything else 'B'.
    return *drive == 0 ? 'A' : 'B';
}

// Both questions are asked before hand_over, so backing out of either one starts no tool.
void format_disks() {
    const std::optional<int> format = menu_choice_dialog(
        {.text = "Select desired format",
         .buttons = {ui_button("DOS", 'D'), ui_button("CMX", 'C'), ui_button("Grass\nValley", 'G')},
         .help_topic = kHelpSystem});
    if (!format) return;
    const char drive = util_pick_floppy();
    if (drive == 0) return;
    // The format goes on as a button position: 0 for DOS, 1 for CMX, 2 for Grass Valley.
    // Reordering the buttons would change what sys_run_volume_setup is told.
    hand_over([&] { sys_run_volume_setup(*format, drive); });
}

void util_system_menu() {
    open_menu(" System Menu", {114, 184, 409, 300}, {.lefts = {170, 290}, .tops = {212}, .caption_drop = 72},
              {
                  {"Setup", 'S', kIconSetup, kHelpSystem, [](const UiRect&) { hand_over(sys_run_setup); }},
                  {"Format Disks", 'F', kIconFormatDisks, kHelpSystem, [](const UiRect&) { format_disks(); }},
              });
}

}  // namespace

// System is the one sub-menu opened through hand_over, so the driver is already released while it
// is up, and its own items release it once more.
void util_utilities_menu() {
    open_menu(
        " Utilities Menu", {72, 88, 455, 280},
        {.lefts = {100, 190, 280, 370}, .tops = {120}, .caption_drop = 72},
        {
            {"Copy", 'C', kIconCopy, kHelpCopy, [](const UiRect&) { util_copy_menu(); }},
            {"Delete", 'D', kIconDelete, kHelpDelete, [](const UiRect&) { util_delete_menu(); }},
            {"Reports", 'R', kIconReports, kHelpReports, [](const UiRect&) { rep_reports_menu(); }},
            {"System", 'S', kIconSystem, kHelpSystem, [](const UiRect&) { hand_over(util_system_menu); }},
        });
}

}  // namespace kestrel
