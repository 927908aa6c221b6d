/*
 * Removes the streams of AVS files, and stills, from both the catalogue and the disk. For each
 * number picked, the catalogue entries are worked out, their paths shown for confirmation, and the
 * entries then forgotten and their files deleted. Paths are known only through the catalogue, so
 * the title and the optical drives must be read before an entry is forgotten. One Deletion gathers
 * those drives over the whole run, and the question of preparing the disks anew comes once, at the
 * end.
 */
#include "mainmenu/utilities/media_deletions.h"

#include "base/text.h"
#include "dialogs/menu_program.h"
#include "dialogs/reel_picker.h"
#include "job/labels.h"
#include "mainmenu/services.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/still_file.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/control.h"

namespace kestrel {
namespace {

constexpr int kAudioEntries = 1000;

// Lives for one run of a delete command; each confirmed file adds its drives, and none are taken
// out again.
struct Deletion {
    OpticalDriveMask optical_drives = 0;  // the drives whose disks lost a file
};

std::optional<StreamChoice> pick_streams() {
    const std::optional<int> chosen =
        menu_choice_dialog({.text = "Streams to Remove",
                            .buttons = {ui_button("Video only", 'V'), ui_button("Audio only", 'A'),
                                        ui_button("Both\nAud & Vid", 'B')},
                            .help_topic = kHelpDelete,
                            .x = 120,
                            .y = 304});
    if (!chosen) return std::nullopt;
    // The cast needs the values of StreamChoice to follow the order of the buttons: video, audio,
    // both.
    return static_cast<StreamChoice>(*chosen);
}

// The numbers of the lines marked; each line begins with its number.
std::vector<int> pick_numbers(std::string_view title, const std::vector<std::string>& lines) {
    std::vector<int> numbers;
    // Each line starts with three digits, so "007 ..." gives 7. The number has to be read from the
    // line, since the list has gaps and an index says nothing about it.
    for (int i : ui_list_pick_many({.title = std::string(title), .help_topic = kHelpDelete}, lines))
        numbers.push_back(leading_int(lines[static_cast<std::size_t>(i)]));
    return numbers;
}

std::vector<int> util_pick_avs_files() {
    log_load_reel_labels();
    std::vector<std::string> lines;
    for (int n = kFirstReel; n <= kLastReel; ++n) {
        if (const std::optional<std::string> letters = ui_avs_track_letters(n))
            lines.push_back(format_text("%03d %s %s", n, letters->c_str(), log_reel_label(n).c_str()));
    }
    if (lines.empty()) {
        ui_message_box("Cannot Remove AVS File", "No AVS Files Present");
        return {};
    }
    return pick_numbers("Select AVS Files", lines);
}

std::vector<int> util_pick_stills() {
    std::vector<std::string> lines;
    // Stills count from 0, unlike AVS files, which start at kFirstReel.
    for (int n = 0; n <= kLastStillNumber; ++n) {
        if (still_present(n)) lines.push_back(format_text("%03d ", n) + ed_still_label(n));
    }
    if (lines.empty()) {
        ui_message_box("Cannot Remove Overlay", "No Overlays Present");
        return {};
    }
    return pick_numbers("Select UVI Files", lines);
}

bool confirm_and_delete(const std::vector<int>& entries, const std::string& title, Deletion& deletion) {
    // Nothing to delete and a refusal both answer true, because callers take false as a failed
    // deletion and report it.
    if (entries.empty() || ui_confirm_box(title, "Are You Sure?") != BoxAnswer::Okay) return true;
    // Has to come before the deletion, after which the catalogue no longer gives the paths that
    // tell the drives.
    deletion.optical_drives |= util_optical_drives_of(entries);
    return util_forget_and_delete(entries);
}

// Space freed on an optical disk is used again only once the disk is prepared anew, which ends this program;
// after several files the user does it when all is done.
void util_reprepare_optical(const Deletion& deletion, std::size_t files_chosen) {
    if (deletion.optical_drives == 0) return;
    // What counts is the number of files picked, not of those deleted: with three picked and two
    // refused, the user still gets the warning and no offer.
    if (files_chosen > 1) {
        ui_message_box("Warning: deleting from Optical", "Must Re-prep Optical Disks!");
        return;
    }
    if (ui_confirm_box("Re-prep deleted file's area", "on the optical drive?") != BoxAnswer::Okay) return;
    const BusyBox busy("Preparing Optical Disks..");
    // The mask goes out as eight hex digits: drive E alone is bit 4, written 00000010.
    menu_launch(format_text("dskinit  %08x ks1   2", deletion.optical_drives));
}

}  // namespace

std::vector<int> util_avs_streams(int file_number, StreamChoice streams) {
    std::vector<int> entries;
    const bool video = streams != StreamChoice::Audio;
    const bool audio = streams != StreamChoice::Video;
    // One file number has up to three entries: 12 stands for video 12 and audio 1012 and 2012.
    // Those without a path are left out, so the result may be empty.
    for (int entry : {file_number, file_number + kAudioEntries, file_number + 2 * kAudioEntries}) {
        const bool wanted = entry == file_number ? video : audio;
        if (wanted && !catalog_file_path(entry).empty()) entries.push_back(entry);
    }
    return entries;
}

OpticalDriveMask util_optical_drives_of(const std::vector<int>& entries) {
    OpticalDriveMask mask = 0;
    for (int entry : entries) {
        const std::string path = catalog_file_path(entry);
        // Bit 0 is drive A. Upper case makes 'e' and 'E' the same bit, and several files on one
        // drive set it just once.
        if (!path.empty() && system_block().is_optical(path[0]))
            mask |= OpticalDriveMask{1} << (to_upper(path[0]) - 'A');
    }
    return mask;
}

bool util_forget_and_delete(const std::vector<int>& entries) {
    bool all_gone = true;
    for (int entry : entries) {
        // The path is kept in a string of its own because the next line drops the entry. A file
        // already missing from the disk counts as gone; one that cannot be removed makes the
        // result false, yet its entry is forgotten all the same.
        const std::string path = catalog_file_path(entry);
        catalog_forget_file(entry);
        if (!path.empty() && dos_file_exists(path)) all_gone = dos_remove(path) && all_gone;
    }
    return all_gone;
}

void util_delete_avs() {
    // Asked once, before the files are picked, and applied to every one of them.
    const std::optional<StreamChoice> streams = pick_streams();
    if (!streams) return;
    bool all_gone = true;
    Deletion deletion;
    const std::vector<int> chosen = util_pick_avs_files();
    for (int n : chosen) {
        const std::vector<int> entries = util_avs_streams(n, *streams);
        std::string title = "Remove Files:\n";
        for (int entry : entries) title += catalog_file_path(entry) + "\n";
        // The call stands before && so that the next file is still offered after a failure. Each
        // file has its own question, and refusing one does not end the loop.
        all_gone = confirm_and_delete(entries, title, deletion) && all_gone;
    }
    if (!all_gone) ui_message_box("File Error:", "Delete Fails");
    // With nothing picked or everything refused the mask is still 0, and this does nothing.
    util_reprepare_optical(deletion, chosen.size());
}

void util_delete_stills() {
    bool all_gone = true;
    Deletion deletion;
    const std::vector<int> chosen = util_pick_stills();
    for (int n : chosen) {
        // A still has a single entry, so the list holds one and entries[0] below is valid.
        const std::vector<int> entries = {kStillFileBase + n};
        all_gone =
            confirm_and_delete(entries, format_text("Delete %s\n", catalog_file_path(entries[0]).c_str()),
                               deletion) &&
            all_gone;
    }
    if (!all_gone) ui_message_box("File Error:", "Delete Fails");
    util_reprepare_optical(deletion, chosen.size());
}

}  // namespace kestrel
