/*
 * Deletes EDLs, digitizer files, quick-view files and rendered effects. The menu functions pick
 * and confirm, then show a busy box and mostly leave the work to util_delete_edls,
 * util_delete_uqv_files or util_clear_effects, which open no dialog of their own. A deletion that
 * fails does not end its loop; it is remembered in one flag, which leads to a single message at
 * the end. Clearing effects has two stages, first the files and then the EDLs that refer to them.
 */
#include "mainmenu/utilities/deletions.h"

#include "base/text.h"
#include "dialogs/drive_faults.h"
#include "dialogs/menu_program.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/file_list.h"
#include "job/labels.h"
#include "mainmenu/services.h"
#include "mainmenu/transfer/edl_files.h"
#include "mainmenu/utilities/avs_copy.h"
#include "media/catalog.h"
#include "platform/dos/directory.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/control.h"

namespace kestrel {
namespace {

constexpr char kFloppy = 'A';

void denied(std::string_view why) {
    ui_message_box(why, "Request Denied");
}

// The indices must come from a pick in these same lines, as they are not checked against the size.
// No indices give an empty list, which callers take as backing out.
std::vector<std::string> marked(const std::vector<std::string>& lines, const std::vector<int>& indices) {
    std::vector<std::string> chosen;
    for (int i : indices) chosen.push_back(lines[static_cast<std::size_t>(i)]);
    return chosen;
}

}  // namespace

char util_pick_disk() {
    const std::optional<int> chosen =
        menu_choice_dialog({.text = "Select Drive",
                            .buttons = {ui_button("Hard\nDisk", 'H'), ui_button("Floppy\nDisk", 'F')},
                            .help_topic = kHelpEdlDrive,
                            .x = 224,
                            .y = 224});
    if (!chosen) return 0;
    return *chosen == 0 ? dos_current_drive() : kFloppy;
}

std::vector<int> util_pick_edls(char drive, std::string_view title) {
    log_load_reel_labels();
    FileNameList lines;
    {
        // The watch has to live until menu_dos_error_box has been asked, hence the block. A drive
        // fault then ends the pick here and is not taken for a disk without EDLs.
        const CriticalErrorWatch watch;
        lines = log_list_reel_files(std::string(1, drive) + ":reel???.dbf", ListOrder::Sorted);
        if (menu_dos_error_box()) return {};
    }
    if (lines.empty()) {
        denied("No EDLs Present");
        return {};
    }
    std::vector<int> numbers;
    for (const std::string& line :
         marked(lines, ui_list_pick_many({.title = std::string(title), .help_topic = kHelpDelete}, lines)))
        numbers.push_back(log_listed_number(line));
    return numbers;
}

bool util_delete_edls(char drive, const std::vector<int>& numbers) {
    // Every drive but 'A' counts as the hard disk. For a floppy the titles stay untouched, since
    // the same number may belong to an EDL of the job. They are loaded once, blanked one by one
    // and saved once after the loop.
    const bool hard_disk = drive != kFloppy;
    if (hard_disk) log_load_reel_labels();
    bool all_gone = true;
    for (int number : numbers) {
        // The deletion stands on the left of && so that it runs even after an earlier failure;
        // with `all_gone` first, one failure would skip all the remaining files.
        all_gone = edl_fileset_delete(std::string(1, drive) + ":" + edl_table_name(number)) && all_gone;
        if (hard_disk) log_set_reel_label(number, " ");
    }
    if (hard_disk) all_gone = log_save_reel_labels() && all_gone;
    return all_gone;
}

bool util_delete_uqv_files() {
    bool all_gone = true;
    // Starting at C: leaves the floppy drives alone; the last drive is included.
    for (char drive = 'C'; drive <= dos_last_drive(); ++drive) {
        const std::string root = std::string(1, drive) + ":\\";
        for (const FoundFile& file : dos_find(root + "*.vid"))
            all_gone = dos_remove(root + file.name) && all_gone;
    }
    return all_gone;
}

bool util_clear_effects(const std::function<void()>& effects_removed) {
    constexpr int kEffectFiles = 3000;
    constexpr int kLastEffect = 499;
    bool all_gone = true;
    std::vector<bool> removed(kLastEffect + 1, false);
    for (char drive = 'C'; drive <= dos_last_drive(); ++drive) {
        // The job's directory on that drive, which need not be the drive's own current directory.
        std::string directory = util_job_dir_on_drive(drive);
        // The root of a drive already ends in a backslash, a job's directory may not.
        if (!directory.ends_with('\\')) directory += '\\';
        for (const FoundFile& file : dos_find(directory + "sfxv???.avs")) {
            // The digits start after "sfxv": "sfxv012.avs" gives 12, whose catalogue entry is
            // 3012.
            const int n = leading_int(std::string_view(file.name).substr(4));
            // The pattern also matches 000 and 500 to 999, which are passed over. The range test
            // stands before `removed[n]` and so keeps the index within its 500 flags.
            if (n < 1 || n > kLastEffect || removed[n]) continue;
            removed[n] = true;
            all_gone = dos_remove(directory + file.name) && all_gone;
            if (rtv_file_present(kEffectFiles + n)) catalog_forget_file(kEffectFiles + n);
        }
    }
    // Called even when a file could not be removed. The test is needed because the default
    // argument is an empty function, and calling that throws.
    if (effects_removed) effects_removed();
    // The editor renders an effect again when its event names no file.
    for (const DestTapeEntry& entry : edl_desttape_read().value_or(std::vector<DestTapeEntry>{})) {
        // A deleted EDL may have left its line behind.
        if (entry.is_captured() || !edl_exists(entry.tape)) continue;
        // An EDL that cannot be loaded or has no events is passed over without counting as a
        // failure; only a save that fails does.
        std::optional<EdlChains> edl = onl_load_edl(entry.tape);
        if (!edl || edl_is_empty(*edl)) continue;
        // Events are numbered from 1, and next_free() is one past the last: with 4, events 1 to 3
        // are changed.
        for (EventIndex i = 1; i < edl->next_free(); ++i) (*edl)[i].fx_file = 0;
        all_gone = onl_save_edl_table(*edl, entry.tape) && all_gone;
    }
    return all_gone;
}

void util_remove_effects(const UiRect& icon) {
    if (ui_confirm_box(icon.left - 88, icon.top + 12, "Are you sure?", "This will remove all SPFX files") !=
        BoxAnswer::Okay)
        return;
    // The optional lets one box be taken down and another put up in the middle of the work. The
    // callback does so between the two stages, and the reset after it clears the screen for the
    // error message.
    std::optional<BusyBox> busy(std::in_place, "Removing Old Effects");
    const bool cleared = util_clear_effects([&] {
        busy.reset();
        busy.emplace("Updating EDLs");
    });
    busy.reset();
    if (!cleared) ui_message_box("File Error:", "Delete Fails");
}

void util_remove_edls() {
    const char drive = util_pick_disk();
    if (drive == 0) return;
    // An empty list covers a drive fault, a disk without EDLs and backing out alike; the picker
    // has already shown any message that is due.
    const std::vector<int> numbers = util_pick_edls(drive, "Select EDL to Remove");
    if (numbers.empty()) return;
    if (ui_confirm_box("Remove Marked EDLs", "Are You Sure?") != BoxAnswer::Okay) return;
    const BusyBox busy("Removing marked EDLs");
    if (!util_delete_edls(drive, numbers)) ui_message_box("File Error:", "Remove EDL Fails");
}

void util_delete_presets() {
    const std::vector<FoundFile> files = dos_find("*.DZC");
    std::vector<std::string> names;
    for (const FoundFile& file : files) names.push_back(file.name);
    if (names.empty()) return denied("No Digitizer Files Present");
    const std::vector<std::string> chosen = marked(
        names, ui_list_pick_many({.title = "Select Digitizer Files", .help_topic = kHelpDelete}, names));
    if (chosen.empty()) return;
    if (ui_confirm_box("Delete Selected Digitizer Files", "Are You Sure?") != BoxAnswer::Okay) return;
    bool all_gone = true;
    // The names carry no path, so the current directory must still be the one that was searched
    // above.
    for (const std::string& name : chosen) all_gone = dos_remove(name) && all_gone;
    if (!all_gone) ui_message_box("File Error:", "Delete Fails");
}

void util_remove_uqv_files() {
    if (ui_confirm_box("Are you sure?", "This will remove all UltraQV files") != BoxAnswer::Okay) return;
    const BusyBox busy("Removing old UltraQV");
    if (!util_delete_uqv_files()) ui_message_box("File Error:", "Delete Fails");
}

}  // namespace kestrel
