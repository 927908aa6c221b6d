/*
 * Shows the menu of preparation programs and runs it until the way back to the main menu is clear.
 * Choosing an icon calls its handler, which does what the next program needs, such as writing the
 * label file or packing the scene table, and then launches that program. prep_main names the icon
 * file to menu_start before it builds the form, and at the end chains to the main menu.
 */
#include "prepmenu/prepare_menu.h"

#include "base/text.h"
#include "dialogs/menu_program.h"
#include "dialogs/optical_drives.h"
#include "job/scene_table.h"
#include "prepmenu/autolog/auto_log.h"
#include "prepmenu/capture_names.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// The images of ks2c.icn.
enum PrepareIcon : int { kIconCapture = 1, kIconLog, kIconAutoLog, kIconPaint, kIconImport, kIconOptical };

constexpr UiRect kMenuRect = {72, 24, 536, 264};
// Counts from 0 in the list of prepare_menu_form and has to follow any reordering there; prep_main
// places its last busy box by it.
constexpr int kOverlayImportItem = 4;
constexpr int kBusyOffset = 24;
constexpr std::string_view kBackToMainMenu = "kinload 1 ks1";

void capture(const UiRect&) {
    // The user is told of a failure, and capture is started all the same.
    if (!prep_write_capture_names()) ui_message_box("Error opening file", "EDL Title Prep Fails");
    menu_get_ready_and_launch("ks5", kCentred, kCentred);
}

// The logger relies on finding a current index and no deleted takes.
void prep_clean_scenes() {
    const BusyBox busy("Cleaning Scenes");
    if (std::optional<Table> scenes = log_open_scene_table(SceneIndex::Rebuild)) scenes->pack();
}

void log_scenes(const UiRect&) {
    prep_clean_scenes();
    menu_launch("kinload 1 ks4");
}

void prepare_optical(const UiRect&) {
    const std::optional<OpticalDriveMask> drives = menu_pick_optical_drives(kHelpPrepareOptical);
    // Without a choice of drives nothing is launched.
    if (!drives) return;
    const BusyBox busy("Preparing Optical Disks...");
    // The mask goes out as eight hexadecimal digits: a mask of 5 becomes 00000005.
    menu_launch(format_text("dskinit  %08x ks2", *drives));
}

FormRecord prepare_menu_form() {
    return menu_icon_form(
        "Prepare to Edit", kMenuRect, {.lefts = {112, 280, 440}, .tops = {64, 168}, .caption_drop = 72},
        {
            {"RTV Capture", 'R', kIconCapture, kHelpCapture, capture},
            {"Log Scenes", 'L', kIconLog, kHelpLogScenes, log_scenes},
            {"Auto-log EDL", 'A', kIconAutoLog, kHelpAutoLog, [](const UiRect&) { prep_autolog_command(); }},
            {"Create Overlays", 'C', kIconPaint, kHelpCapture, [](const UiRect&) { menu_launch("kspaint"); }},
            {"Overlay Import", 'O', kIconImport, kHelpOverlayImport,
             [](const UiRect&) { menu_launch("framein"); }},
            {"Prepare Optical", 'P', kIconOptical, kHelpPrepareOptical, prepare_optical},
        });
}

}  // namespace

int prep_main(const Arguments& arguments) {
    menu_start(arguments, "ks2c.icn", {.heading = "Error: Icons not Loaded."});
    FormRecord menu = prepare_menu_form();
    ui_form_show(menu);
    // When the main menu cannot be started the user is told so, and this menu goes on.
    do {
        ui_icon_menu_run(menu);
    } while (!menu_check_launch(kBackToMainMenu));

    const UiRect& icon = menu.controls[kOverlayImportItem].rect;
    const BusyBox busy(icon.right - kBusyOffset, icon.bottom + kBusyOffset, "Getting Ready...");
    sys_chain_program(kBackToMainMenu, ui_iss_current());
}

}  // namespace kestrel
