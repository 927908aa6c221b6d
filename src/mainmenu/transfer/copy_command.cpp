/*
 * Asks the user what to copy, from where and to where, and changes an EDL only once the answers
 * are in. onl_copy_command fills one CopyRequest across its dialogs, and backing out of one of
 * them ends the command. run_copy then does the work, while an import goes through the work file
 * that onl_import_prepare leaves for onl_convert_cmx.
 */
#include "mainmenu/transfer/copy_command.h"

#include "dialogs/drive_faults.h"
#include "dialogs/edl_picker.h"
#include "dialogs/entries.h"
#include "dialogs/menu_program.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/file_list.h"
#include "job/labels.h"
#include "job/messages.h"
#include "mainmenu/transfer/cmx_import.h"
#include "mainmenu/transfer/edl_copy.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/tables/table.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/control.h"

namespace kestrel {
namespace {

constexpr char kFloppy = 'A';

// In the order of the buttons below, as choose_copy_type casts the chosen index straight to this
// type.
enum class CopyType { HardToHard, HardToFloppy, FloppyToHard, Import };

// bumpers and handle belong to a second pass over the target, which runs after the copy that
// `copy` describes.
struct CopyRequest {
    EdlCopy copy;
    bool bumpers = false;
    TimeCode handle = 0;
};

std::optional<CopyType> choose_copy_type() {
    const std::optional<int> chosen =
        ui_choice_box({.text = "Select Copy Type",
                       .buttons = {ui_button("Hard to\nHard", 'H'), ui_button("Hard to\nFloppy", 'a'),
                                   ui_button("Floppy\nto Hard", 'F'), ui_button("Import\nfrom Floppy", 'I')},
                       .help_topic = kHelpCopyEdl,
                       .x = 80,
                       .y = 304});
    if (!chosen) return std::nullopt;
    return static_cast<CopyType>(*chosen);
}

// False when the user backed out.
bool choose_trace(CopyRequest& request) {
    const std::optional<int> chosen =
        ui_choice_box({.text = "Select Trace Option",
                       .buttons = {ui_button("Copy\nAs is", 'C'), ui_button("Trace to\nTapes", 'T'),
                                   ui_button("Reverse trace\nto AVS files", 'R'),
                                   ui_button("Bumper EDL\nfor selects", 'B')},
                       .help_topic = kHelpCopyEdl,
                       .x = 28,
                       .y = 304,
                       .wide = true});
    if (!chosen) return false;
    if (*chosen == 1) {
        const BoxAnswer single = ui_yes_no_box(132, 336, "Trace EDL", "Single Level Only?");
        if (single == BoxAnswer::Dismissed) return false;
        request.copy.trace = CopyTrace::ToTapes;
        request.copy.single_level = single == BoxAnswer::Yes;
    } else if (*chosen == 2) {
        request.copy.trace = CopyTrace::ToAvsFiles;
    } else if (*chosen == 3) {
        const BoxAnswer traced = ui_yes_no_box(132, 312, "Trace Bumpers EDL", "to Original Tapes?");
        if (traced == BoxAnswer::Dismissed) return false;
        // On No the trace stays AsIs, so the bumpers are made from the copied events as they
        // stand.
        if (traced == BoxAnswer::Yes) request.copy.trace = CopyTrace::ToTapes;
        const std::optional<TimeCode> handle = menu_timecode_entry("Bumper length", kHelpCopyEdl);
        if (!handle) return false;
        request.bumpers = true;
        request.handle = *handle;
    }
    return true;
}

// The new EDL gets the source's title, unless it lies on a floppy, whose titles the job does not keep.
void copy_label(const CopyRequest& request) {
    if (request.copy.target.drive == kFloppy || !log_load_reel_labels()) return;
    // No title is looked up for a floppy source; a blank one replaces whatever the target's number
    // was called before.
    const std::string label =
        request.copy.source.drive == kFloppy ? " " : log_reel_label(request.copy.source.number);
    log_set_reel_label(request.copy.target.number, label.substr(0, 30));
    log_save_reel_labels();
}

// The bumper pass works on the target that the copy has just made, so it must come second. The
// title is set last, and a failure in either step leaves the old one alone.
void run_copy(const CopyRequest& request) {
    const BusyBox busy("Copying EDL");
    if (!onl_copy_edl(request.copy)) return;
    if (request.bumpers && !onl_bumper_edl(request.copy.target.number, request.handle)) return;
    copy_label(request);
}

}  // namespace

bool onl_import_prepare(char& drop) {
    if (ui_confirm_box("Load Floppy Disk", "Import EDL") != BoxAnswer::Okay) return false;
    FileNameList names;
    {
        const CriticalErrorWatch watch;
        names = log_list_files("A:*.*", ListOrder::Sorted);
        if (!names.empty()) menu_dos_error_box();
    }
    if (names.empty()) {
        // The plain message appears only when menu_dos_error_box() returns false, so a drive error
        // is not also reported as an empty disk.
        if (!menu_dos_error_box()) ui_message_box("No EDLs Present", "Cannot Import EDL");
        return false;
    }
    const std::optional<int> chosen =
        ui_list_pick({.title = "Select EDL to Import", .help_topic = kHelpImportEdl}, names);
    if (!chosen) return false;
    // A failed copy must not leave the list of an earlier import to be read instead.
    if (dos_file_exists(kCmxWorkFile)) dos_remove(kCmxWorkFile);
    if (!dos_copy_file(std::string("A:") + names[*chosen], kCmxWorkFile)) {
        ui_message_box("Import Fails", "Cannot copy the list");
        return false;
    }
    const BoxAnswer answer = ui_yes_no_box("Is EDL to import", "a drop frame EDL?");
    if (answer == BoxAnswer::Dismissed) return false;
    // Written only on success, so the caller's value stands whenever this returns false.
    drop = answer == BoxAnswer::Yes ? kDropFrameTape : kEditedTape;
    return true;
}

void onl_import_edl() {
    char drop = kEditedTape;
    if (!onl_import_prepare(drop)) return;
    // The list is already in the work file here; backing out leaves it there until a later import
    // removes it.
    const std::optional<int> number =
        menu_number_entry("Import into Kestrel EDL#", "EDL#", EdlCheck::WarnIfItExists, kHelpImportEdl);
    if (!number) return;
    const BusyBox busy("Importing EDL");
    // The result can be dropped, as onl_convert_cmx shows its own failures.
    onl_convert_cmx(drop, *number);
}

void onl_copy_command() {
    const std::optional<CopyType> type = choose_copy_type();
    if (!type) return;
    if (*type == CopyType::Import) return onl_import_edl();
    CopyRequest request;
    // Both places start on the current drive, and a floppy type then moves one of them: from C,
    // Hard to Floppy gives source C and target A.
    request.copy.source.drive = request.copy.target.drive = dos_current_drive();
    if (*type == CopyType::HardToHard && !choose_trace(request)) return;
    if (*type == CopyType::HardToFloppy) request.copy.target.drive = kFloppy;
    if (*type == CopyType::FloppyToHard) request.copy.source.drive = kFloppy;
    const std::optional<int> source = edl_select_dialog({.title = "Select EDL to Copy",
                                                         .kind = EdlListKind::All,
                                                         .drive = request.copy.source.drive,
                                                         .help_topic = kHelpCopyEdl});
    if (!source) return;
    const EdlCheck check = request.copy.target.drive == kFloppy ? EdlCheck::None : EdlCheck::WarnIfItExists;
    const std::optional<int> target = menu_number_entry("Enter New EDL#", "EDL#", check, kHelpCopyEdl);
    if (!target) return;
    // Source and target may be the same EDL here; onl_copy_edl refuses that when the trace is
    // AsIs.
    request.copy.source.number = *source;
    request.copy.target.number = *target;
    // Needs the source number, so it comes after the picker. A floppy source gets kEditedTape
    // without a look in the destination-tape list.
    request.copy.source_flag =
        request.copy.source.drive == kFloppy ? kEditedTape : menu_desttape_flag(*source);
    run_copy(request);
}

}  // namespace kestrel
