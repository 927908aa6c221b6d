/*
 * Shows the main menu and starts the chosen work, either by launching another program or by
 * opening a further menu. Each icon carries its own action, and those that need a job are wrapped
 * in a check made at the moment of the press. The first argument can open one of the two submenus
 * straight away, before the menu loop begins. On leaving, the catalogue handle and the driver are
 * released before control passes on.
 */
#include "mainmenu/main_menu.h"

#include "base/text.h"
#include "dialogs/menu_program.h"
#include "dialogs/optical_drives.h"
#include "job/labels.h"
#include "mainmenu/complete/complete_menu.h"
#include "mainmenu/icons.h"
#include "mainmenu/jobs/jobs_form.h"
#include "mainmenu/services.h"
#include "mainmenu/utilities/utilities_menu.h"
#include "platform/dos/directory.h"
#include "platform/tables/table.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// The values are the numbers accepted as the first argument. Another number is cast all the same
// and lands in the default case of menu_main.
enum class StartMode { MainMenu = 0, Complete = 1, Utilities = 2 };

constexpr UiRect kMenuRect = {48, 48, 448, 287};
constexpr UiPoint kPointerAtStart = {328, 153};
constexpr UiPoint kBusyCorner = {295, 263};
constexpr UiPoint kExitQuestionCorner = {272, 256};
// 524288 bytes, slightly more than the 500 kb that the warning speaks of.
constexpr uint64_t kLeastFreeBytes = 512 * 1024;

void start_program(ChainCommand command) {
    menu_get_ready_and_launch(command, kBusyCorner.x, kBusyCorner.y);
}

void change_optical(const UiRect&) {
    const std::optional<OpticalDriveMask> drives = menu_pick_optical_drives(kHelpChangeOptical);
    if (!drives) return;
    const BusyBox busy("Change Ejected Optical Disks");
    // The drive mask goes over as eight hexadecimal digits with leading zeros, so a mask of 5 is
    // written 00000005.
    menu_launch(format_text("dskattch %08x ks5sv", *drives));
}

// What works in the job's directory waits for a job: without one it would fill the root of the drive.
std::function<void(const UiRect&)> in_a_job(std::function<void(const UiRect&)> action) {
    // The check runs at each press and not when the form is built, so a job chosen through Jobs
    // counts at once.
    return [action = std::move(action)](const UiRect& icon) {
        if (job_check_current()) action(icon);
    };
}

FormRecord main_menu_form() {
    return menu_icon_form(" Main Menu", kMenuRect,
                          {.lefts = {96, 224, 352}, .tops = {96, 192}, .caption_drop = 72},
                          {
                              {"Prepare", 'P', kIconPrepare, kHelpPrepare,
                               in_a_job([](const UiRect&) { start_program("kinload 1 ks2"); })},
                              {"Edit", 'E', kIconEdit, kHelpEdit,
                               in_a_job([](const UiRect&) { start_program("kinload 1 ks3"); })},
                              {"Complete", 'C', kIconComplete, kHelpComplete,
                               in_a_job([](const UiRect&) { menu_complete_project(); })},
                              {"Utilities", 'U', kIconUtilities, kHelpUtilities,
                               in_a_job([](const UiRect&) { util_utilities_menu(); })},
                              {"Jobs", 'J', kIconJobs, kHelpJobs, job_menu},
                              {"Change Optical", 'O', kIconChangeOptical, kHelpChangeOptical, change_optical},
                          });
}

void check_free_space() {
    // If the free space can't be found out it counts as 0, and the warning appears.
    if (dos_free_bytes(dos_current_drive()).value_or(0) >= kLeastFreeBytes) return;
    ui_message_box("Warning: Less than 500 kb free disk space", "Please free space or program may fail");
}

void pack_labels() {
    // Having no labels file is normal and passes silently, as does a table that will not open.
    if (!dos_file_exists("labels.dbf")) return;
    if (std::optional<Table> labels = Table::open(kLabelsTable)) labels->pack();
}

// A close of the window has already answered the question.
bool user_wants_to_leave() {
    if (ui_close_take()) return true;
    return ui_confirm_box(kExitQuestionCorner.x, kExitQuestionCorner.y, "Exit to DOS!", "Are You Sure?") ==
           BoxAnswer::Okay;
}

}  // namespace

int menu_main(const Arguments& arguments) {
    menu_start(arguments, "ks1c.icn");
    FormRecord menu = main_menu_form();
    ui_form_show_in_place(menu);
    check_free_space();
    ui_pointer_move(kPointerAtStart);

    // Without an argument the mode is 0. Labels are packed just on the default path, not when a
    // tool comes back with 1 or 2.
    switch (static_cast<StartMode>(arguments.empty() ? 0 : leading_int(arguments.front()))) {
        case StartMode::Complete: menu_complete_project(); break;
        case StartMode::Utilities: util_utilities_menu(); break;
        default: pack_labels(); break;
    }
    // This only warns. The loop still starts, because Jobs, which is not wrapped by in_a_job, is
    // the way to a valid job.
    job_check_current();

    do {
        ui_icon_menu_run(menu);
    } while (!user_wants_to_leave());

    menu_catalog_handle_free();
    menu_driver_release();
    sys_chain_program("", ui_iss_current());
}

}  // namespace kestrel
