/*
 * Runs the dialogs that choose a report and where it goes, then has it built and written. The type
 * is asked first, the destination second and the scene, tape or EDL last; leaving one of these
 * dialogs ends the run with nothing written. The destination is shared state: rep_pick_destination
 * sets it and print reads it, so it has to be picked before a report is made. The small rep_
 * functions between them join a text builder of reports.h to print.
 */
#include "mainmenu/utilities/reports_menu.h"

#include "base/text.h"
#include "dialogs/edl_picker.h"
#include "dialogs/entries.h"
#include "dialogs/menu_program.h"
#include "mainmenu/complete/export_name.h"
#include "mainmenu/services.h"
#include "mainmenu/utilities/reports.h"
#include "platform/dos/file.h"
#include "platform/machine/state.h"
#include "ui/boxes/boxes.h"
#include "ui/forms/control.h"

namespace kestrel {
namespace {

// What every report opens: "LPT1", "LPT2" or a file. The file name typed is kept for the whole run, so
// that it is offered again.
struct ReportDestination {
    std::string name = "LPT1";
    std::string file_name = "ksoutput.lst";
};
ReportDestination& destination() {
    return machine_local<ReportDestination>();
}

// The name typed stays as the next one offered.
bool rep_file_name_dialog() {
    ReportDestination& s = destination();
    const std::optional<std::string> name = dialog_text_entry(
        {.title = "", .label = "Print to:", .button = "Okay", .help_topic = kHelpReportDestination},
        s.file_name, 20);
    // A cancelled or blank entry changes nothing, so the earlier file name is still offered next
    // time.
    if (!name || trim(*name).empty()) return false;
    // A report over a support file would spoil it for good.
    if (menu_in_support_folder(trim(*name))) {
        ui_message_box("Cannot Print Report", "That folder holds the program's own files");
        return false;
    }
    s.file_name = std::string(trim(*name));
    s.name = s.file_name;
    return true;
}

bool rep_pick_destination() {
    ReportDestination& s = destination();
    // The printer is reset for each run of the dialog, but file_name is left alone, so the last
    // file typed survives a printed report.
    s.name = "LPT1";
    const std::optional<int> chosen =
        menu_choice_dialog({.text = "Select Report Destination\n",
                            .buttons = {ui_button("Printer 1\n(LPT1)", '1'),
                                        ui_button("Printer 2\n(LPT2)", '2'), ui_button("File", 'F')},
                            .help_topic = kHelpReportDestination,
                            .x = 142,
                            .y = 312});
    if (!chosen) return false;
    if (*chosen == 2) return rep_file_name_dialog();
    s.name = *chosen == 0 ? "LPT1" : "LPT2";
    // The button positions 0 and 1 serve as the port numbers, 0 being LPT1. A printer that does
    // not report itself ready is no refusal; the user may go on.
    if ((dos_printer_status(*chosen) & kPrinterNotBusy) != 0) return true;
    return ui_confirm_box("Printer is off line or missing!", "Continue anyway?") == BoxAnswer::Okay;
}

// A report that cannot be made or written says so.
bool print(const std::optional<std::string>& text) {
    // Only the EDL and scene reports can arrive empty. The AVS and overlay builders return plain
    // strings, which fill the optional, so for them just the writing can fail.
    if (!text) {
        ui_message_box("Cannot Print Report", "Its data could not be read");
        return false;
    }
    if (!rep_write(destination().name, *text)) {
        ui_message_box("Cannot Print Report", "Cannot write to " + destination().name);
        return false;
    }
    return true;
}

bool rep_edl_report(int edl, bool with_mix, bool with_scenes) {
    // The context is taken per report, so the time in its header is that of the printing.
    return print(rep_edl_report_text(edl, with_mix, with_scenes, rep_context()));
}

bool rep_scenes_report(int scene, int tape) {
    return print(rep_scenes_report_text(scene, tape, rep_context()));
}

bool rep_avs_report() {
    return print(rep_avs_report_text(rep_context()));
}

bool rep_overlay_report() {
    return print(rep_overlay_report_text(rep_context()));
}

void scenes_report() {
    const std::optional<int> which =
        menu_choice_dialog({.text = "Select Report Destination\n",
                            .buttons = {ui_button("All\nScenes", 'A'), ui_button(" Selected \nScene", 'S'),
                                        ui_button(" Selected \nTape", 'T')},
                            .help_topic = kHelpReports,
                            .x = 96,
                            .y = 312});
    if (!which) return;
    // A number of -1 filters nothing. Button 0 leaves both so and prints the whole log.
    int scene = -1;
    int tape = -1;
    if (*which == 1) {
        const std::optional<int> number =
            menu_number_entry("Scene to print", "Scene#", EdlCheck::None, kHelpReports);
        if (!number) return;
        scene = *number;
    } else if (*which == 2) {
        const std::optional<int> number =
            menu_number_entry("Tape# to print", "Tape#", EdlCheck::None, kHelpReports);
        if (!number) return;
        tape = *number;
    }
    // The box is a local object, so it stays up until the report is written and this function
    // returns.
    const BusyBox busy("Printing Report");
    rep_scenes_report(scene, tape);
}

}  // namespace

void rep_reports_menu() {
    const std::optional<int> type = menu_choice_dialog(
        {.text = "Select Report Type\n",
         .buttons = {ui_button("EDL\nReport", 'E'), ui_button("Scenes Log\nReport", 'S'),
                     ui_button("AVS Files\nReport", 'A'), ui_button("Overlay\nReport", 'O')},
         .help_topic = kHelpReports,
         .x = 96,
         .y = 312,
         .wide = true});
    // The test stops at a cancelled type, so no destination is asked for then.
    if (!type || !rep_pick_destination()) return;
    if (*type == 1) return scenes_report();
    if (*type >= 2) {
        const BusyBox busy("Printing Report");
        if (*type == 2) {
            rep_avs_report();
        } else {
            rep_overlay_report();
        }
        return;
    }
    const std::optional<int> edl =
        edl_select_dialog({.title = "Select EDL to print", .help_topic = kHelpReports});
    if (!edl) return;
    const BusyBox busy("Printing EDL");
    rep_edl_report(*edl, true, true);
}

}  // namespace kestrel
