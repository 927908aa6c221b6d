/*
 * Builds a list line for each reel that has video or audio files in the catalogue, and gives back
 * the number of the line picked. A line starts with the reel number, followed by a track letter
 * and a place letter for each of three files, then the label. Labels come from the caller's
 * function or, without one, from the job's own labels.
 */
#include "dialogs/reel_picker.h"

#include "base/text.h"
#include "job/file_list.h"
#include "job/labels.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Gives two characters in every case, so the columns line up. A status other than Present or
// Absent stands as its own character in place of the drive letter.
std::string file_letters(char track, const CatalogFileEntry& entry) {
    if (entry.status == FileStatus::Absent) return "  ";
    const char place =
        entry.status == FileStatus::Present ? entry.drive_letter : static_cast<char>(entry.status);
    return {is_printable(track) ? track : '?', is_printable(place) ? place : '?'};
}

}  // namespace

std::optional<std::string> ui_avs_track_letters(int reel) {
    const CatalogFileEntry& left = rtv_file_entry(kLeftAudioFileBase + reel);
    // The left file's letter is its audio kind, not a fixed 'L'. Video on C with both sound files
    // on D gives "VCLDRD"; without the left file it is "VC  RD".
    const std::string letters = file_letters('V', rtv_file_entry(kVideoFileBase + reel)) +
                                file_letters(left.audio_kind, left) +
                                file_letters('R', rtv_file_entry(kRightAudioFileBase + reel));
    if (trim(letters).empty()) return std::nullopt;
    return letters;
}

bool ui_reel_is_stereo(int reel) {
    const int left = kLeftAudioFileBase + reel;
    // Judged by the left file alone: it must be present and of kind 'L'. The right file is not
    // looked at.
    return rtv_file_present(left) && rtv_file_entry(left).audio_kind == 'L';
}

std::vector<std::string> ui_avs_file_lines(const std::function<std::string(int reel)>& label_of) {
    std::vector<std::string> lines;
    for (int reel = kFirstReel; reel <= kLastReel; ++reel) {
        if (const std::optional<std::string> letters = ui_avs_track_letters(reel)) {
            lines.push_back(format_text("%03d %s %s", reel, letters->c_str(), label_of(reel).c_str()));
        }
    }
    return lines;
}

std::optional<int> ui_pick_avs_file(const ReelPicker& picker) {
    // The labels are loaded only when log_reel_label will be used.
    if (!picker.label_of) log_load_reel_labels();
    const std::vector<std::string> lines =
        ui_avs_file_lines(picker.label_of ? picker.label_of : log_reel_label);
    if (lines.empty()) {
        ui_message_box(picker.none_heading, picker.none_message);
        return std::nullopt;
    }
    const std::optional<int> chosen =
        ui_list_pick({.title = "Select AVS File", .help_topic = picker.help_topic}, lines);
    if (!chosen) return std::nullopt;
    // The choice is an index into the lines, and reels without files are left out, so the number
    // is read from the line.
    return log_listed_number(lines[*chosen]);
}

}  // namespace kestrel
