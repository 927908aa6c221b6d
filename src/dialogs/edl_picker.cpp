/*
 * Lists reel files on a drive, drops those whose captured flag does not fit the wanted kind, and
 * turns the picked line back into its number. The list holds text lines, so both the filter and
 * the final answer read the number out of a line with log_listed_number.
 */
#include "dialogs/edl_picker.h"

#include "base/text.h"
#include "dialogs/drive_faults.h"
#include "job/desttape.h"
#include "job/labels.h"
#include "platform/dos/directory.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

bool prep_edl_flag_matches(int number, EdlListKind kind) {
    const std::optional<DestTapeEntry> entry = edl_desttape_find(number);
    return !entry || entry->is_captured() == (kind == EdlListKind::Captured);
}

// Empty, too, when the drive is not ready.
FileNameList list_edls(const EdlPicker& picker) {
    // Must stand before the directory search, and lives until the return expression has read the
    // error state.
    const CriticalErrorWatch watch;
    const char drive = picker.drive != 0 ? picker.drive : dos_current_drive();
    const FileNameList lines =
        prep_list_edls_by_flag(format_text("%c:reel???.dbf", drive), picker.kind, picker.order);
    // With '*' an error leaves the lines found in place; for a single drive it empties the list.
    return sys_crit_error_state().occurred && drive != '*' ? FileNameList{} : lines;
}

}  // namespace

FileNameList prep_list_edls_by_flag(std::string_view pattern, EdlListKind kind, ListOrder order) {
    FileNameList lines = log_list_reel_files(pattern, order);
    if (kind == EdlListKind::All) return lines;
    std::erase_if(lines, [kind](const std::string& line) {
        return !prep_edl_flag_matches(log_listed_number(line), kind);
    });
    return lines;
}

std::optional<int> edl_select_dialog(const EdlPicker& picker) {
    log_load_reel_labels();
    const FileNameList lines = list_edls(picker);
    if (lines.empty()) {
        ui_message_box(picker.none_heading, "No EDLs Present");
        return std::nullopt;
    }
    const std::optional<int> chosen =
        ui_list_pick({.title = picker.title, .help_topic = picker.help_topic}, lines);
    if (!chosen) return std::nullopt;
    return log_listed_number(lines[*chosen]);
}

}  // namespace kestrel
