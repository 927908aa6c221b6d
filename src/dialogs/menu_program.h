// What the two menu programs have in common: their start, their form of icons, and a careful hand-over.
#pragma once

#include <string_view>
#include <vector>

#include "dialogs/program_start.h"
#include "ui/forms/icon_menu.h"
#include "ui/program/launcher.h"

namespace kestrel {

// The topics of kshelp1.hlp.
enum MenuHelpTopic : int {
    kHelpEdit = 1,
    kHelpPrepare = 2,
    kHelpComplete = 3,
    kHelpUtilities = 4,
    kHelpJobs = 5,
    kHelpCapture = 6,
    kHelpLogScenes = 7,
    kHelpAutoLog = 8,
    kHelpOverlayImport = 9,
    kHelpOnLine = 10,
    kHelpAssemble = 11,
    kHelpUltraQv = 12,
    kHelpCleanEdl = 13,
    kHelpCopy = 14,
    kHelpDelete = 15,
    kHelpReports = 16,
    kHelpSystem = 17,
    kHelpCopyEdl = 18,
    kHelpCopyAvs = 19,
    kHelpCopyScenes = 20,
    kHelpImportEdl = 21,
    kHelpEdlDrive = 22,
    kHelpReportDestination = 23,
    kHelpChangeJob = 24,
    kHelpNewJob = 25,
    kHelpRemoveJob = 26,
    kHelpExportStill = 27,
    kHelpChangeOptical = 28,
    kHelpPrepareOptical = 29,
};

// The screen, the help book, the catalogue and the desktop with the job's name.
void menu_open_desktop(const Arguments& arguments);
// All that, the check for expanded memory, and the program's icons.
void menu_start(const Arguments& arguments, std::string_view icon_file, const IconFailure& failure = {});

// The places of a menu's icons: the left edge of each column and the top edge of each row.
struct IconGrid {
    std::vector<int> lefts;
    std::vector<int> tops;
    int caption_drop = 0;  // from an icon's top to the base line of its caption
};

// A form for ui_icon_menu_run, with the icons row by row on the grid.
FormRecord menu_icon_form(std::string_view title, const UiRect& rect, const IconGrid& grid,
                          const std::vector<IconMenuItem>& items);

// Whether the command's program exists. When it does not, the user has been told.
bool menu_check_launch(ChainCommand command);
// Hands over. It returns, with the menu intact, when there is no such program.
void menu_launch(ChainCommand command);
// The same behind the box "Getting Ready...", beside an icon.
void menu_get_ready_and_launch(ChainCommand command, int x, int y);

}  // namespace kestrel
