#include "mainmenu/utilities/media_deletions.h"

#include "base/text.h"
#include "dialogs/menu_program.h"
#include "dialogs/reel_picker.h"
#include "job/labels.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/still_file.h"
#include "platform/dos/directory.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/control.h"

namespace kestrel {
namespace {

constexpr int kAudioEntries = 1000;

std::optional<StreamChoice> pick_streams() {
    const std::optional<int> chosen =
        ui_choice_box({.text = "Streams to Remove",
                       .buttons = {ui_button("Video only", 'V'), ui_button("Audio only", 'A'),
                                   ui_button("Both\nAud & Vid", 'B')},
                       .help_topic = kHelpDelete,
                       .x = 120,
                       .y = 304});
    if (!chosen) return std::nullopt;
    return static_cast<StreamChoice>(*chosen);
}

// The numbers of the lines marked; each line begins with its number.
std::vector<int> pick_numbers(std::string_view title, const std::vector<std::string>& lines) {
    std::vector<int> numbers;
    for (int i : ui_list_pick_many({.title = std::string(title)}, lines))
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
    for (int n = 0; n <= kLastStillNumber; ++n) {
        if (still_present(n)) lines.push_back(format_text("%03d ", n) + ed_still_label(n));
    }
    if (lines.empty()) {
        ui_message_box("Cannot Remove Overlay", "No Overlays Present");
        return {};
    }
    return pick_numbers("Select UVI Files", lines);
}

bool confirm_and_delete(const std::vector<int>& entries, const std::string& title) {
    if (entries.empty() || ui_confirm_box(title, "Are You Sure?") != BoxAnswer::Okay) return true;
    return util_forget_and_delete(entries);
}

}  // namespace

std::vector<int> util_avs_streams(int file_number, StreamChoice streams) {
    std::vector<int> entries;
    const bool video = streams != StreamChoice::Audio;
    const bool audio = streams != StreamChoice::Video;
    for (int entry : {file_number, file_number + kAudioEntries, file_number + 2 * kAudioEntries}) {
        const bool wanted = entry == file_number ? video : audio;
        if (wanted && !catalog_file_path(entry).empty()) entries.push_back(entry);
    }
    return entries;
}

bool util_forget_and_delete(const std::vector<int>& entries) {
    bool all_gone = true;
    for (int entry : entries) {
        const std::string path = catalog_file_path(entry);
        catalog_forget_file(entry);
        if (!path.empty() && dos_file_exists(path)) all_gone = dos_remove(path) && all_gone;
    }
    return all_gone;
}

void util_delete_avs() {
    const std::optional<StreamChoice> streams = pick_streams();
    if (!streams) return;
    bool all_gone = true;
    for (int n : util_pick_avs_files()) {
        const std::vector<int> entries = util_avs_streams(n, *streams);
        std::string title = "Remove Files:\n";
        for (int entry : entries) title += catalog_file_path(entry) + "\n";
        all_gone = confirm_and_delete(entries, title) && all_gone;
    }
    if (!all_gone) ui_message_box("File Error:", "Delete Fails");
}

void util_delete_stills() {
    bool all_gone = true;
    for (int n : util_pick_stills()) {
        const std::vector<int> entries = {kStillFileBase + n};
        all_gone =
            confirm_and_delete(entries, format_text("Delete %s\n", catalog_file_path(entries[0]).c_str())) &&
            all_gone;
    }
    if (!all_gone) ui_message_box("File Error:", "Delete Fails");
}

}  // namespace kestrel
