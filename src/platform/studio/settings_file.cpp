/*
 * Converts the settings to commented text and back. One table of keys drives both directions: each
 * entry knows its allowed values and how to read and write its field as an int, so the writer, the
 * parser and the error messages agree. Drives do not fit that table and have their own line
 * format, handled by parse_drive and drive_line. Parsing starts from the defaults, applies the
 * lines in order and stops at the first fault, which it reports with its line number.
 */
#include "platform/studio/settings_file.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "base/text.h"
#include "platform/dos/setup.h"

namespace kestrel {
namespace {

// A key's value is one of its words, standing for the word's index, or else a number in its range.
struct Key {
    std::string_view name;
    std::string_view comment;
    // Empty for a number key; this, and not the range, tells the two kinds apart.
    std::vector<std::string_view> words;
    int least = 0;
    int most = 0;
    int (*get)(const StudioSettings&);
    void (*set)(StudioSettings&, int);
};

// The member is a template argument, so each instance is an ordinary function without captured
// state and fits the plain function pointers in Key.
template <auto kMember>
int get_member(const StudioSettings& settings) {
    return static_cast<int>(settings.*kMember);
}

template <auto kMember>
void set_member(StudioSettings& settings, int value) {
    // Casts the int back to the member's own type, so one template serves bool, int and enum
    // fields.
    settings.*kMember = static_cast<std::remove_reference_t<decltype(settings.*kMember)>>(value);
}

// The word's index is stored as the field's value, so the words must stand in the order of those
// values: for a bool the first word means false and the second true.
template <auto kMember>
Key word_key(std::string_view name, std::vector<std::string_view> words, std::string_view comment) {
    return {name, comment, std::move(words), 0, 0, get_member<kMember>, set_member<kMember>};
}

template <auto kMember>
Key number_key(std::string_view name, int least, int most, std::string_view comment) {
    return {name, comment, {}, least, most, get_member<kMember>, set_member<kMember>};
}

std::vector<Key> keys() {
    using S = StudioSettings;
    // The order here is the order in the written text. AudioChannels has its own pair of functions
    // because its field holds the count and not the index: 4 channels read as 4 / 2 - 1 = 1, the
    // word "4", and index 1 is stored as 2 * (1 + 1) = 4. The upper limit of ExpandedMemoryPages
    // is its default.
    return {
        word_key<&S::is_pal>("Standard", {"NTSC", "PAL"},
                             "30 or 25 frames a second. Choose before capturing: reels are not converted."),
        {.name = "AudioChannels",
         .comment = "The editor's sound tracks.",
         .words = {"2", "4", "6"},
         .get = [](const S& s) { return s.audio_channels / 2 - 1; },
         .set = [](S& s, int index) { s.audio_channels = 2 * (index + 1); }},
        number_key<&S::monitors>("Monitors", 1, 2,
                                 "With one monitor the video shows inside the programs' screen."),
        word_key<&S::video_monitor_on_right>("VideoMonitor", {"Left", "Right"},
                                             "Where the second monitor stands."),
        number_key<&S::ems_pages>("ExpandedMemoryPages", 0, S{}.ems_pages,
                                  "16 KB each. The programs need them."),
        word_key<&S::stream_buffers_in_ems>("StreamBuffers", {"Conventional", "Expanded"},
                                            "The memory into which playback reads ahead."),
        number_key<&S::key_frame_interval>("KeyFrameInterval", 1, 30,
                                           "Above 1 reels are smaller, but only 1 makes every cut exact."),
        word_key<&S::reader>("Reader",
                             {"Card", "SerialAddressed", "StatusPort", "VISCA", "SerialStream", "SerialDeck"},
                             "How the deck's time code is read."),
    };
}

std::string allowed_values(const Key& key) {
    if (key.words.empty()) return format_text("%d to %d", key.least, key.most);
    std::string text(key.words.front());
    // The last word is joined with "or" and those before it with commas, as in "2, 4 or 6".
    for (std::size_t i = 1; i < key.words.size(); ++i) {
        text += (i + 1 == key.words.size() ? " or " : ", ") + std::string(key.words[i]);
    }
    return text;
}

std::optional<int> index_of(std::span<const std::string_view> words, std::string_view word) {
    const auto found =
        std::ranges::find_if(words, [&](auto each) { return equals_ignoring_case(each, word); });
    if (found == words.end()) return std::nullopt;
    return static_cast<int>(found - words.begin());
}

// Both ends of the range are allowed; text that is no number and a number outside the range both
// give nullopt.
std::optional<int> number_within(std::string_view text, int least, int most) {
    const std::optional<int> number = parse_int(text);
    return number && *number >= least && *number <= most ? number : std::nullopt;
}

constexpr std::string_view kDriveKey = "Drive";
// Drives are counted from A = 0, so this is C.
constexpr int kFirstDisk = 2;
constexpr int kLargeSectorSize = 1024;
constexpr int kMostAtDrives = 2;
// In the order of DriveMedium and DiskController.
constexpr std::string_view kMediumWords[] = {"None", "Floppy", "Hard", "Optical"};
constexpr std::string_view kControllerWords[] = {"SCSI", "AT", "ABIOS"};
constexpr std::string_view kLargeSectorsWord = "LargeSectors";
constexpr std::string_view kPartitionedWord = "Partitioned";

constexpr std::string_view kDriveComment =
    "; DriveC to DriveZ: Hard, Optical or None; then SCSI, AT or ABIOS. The size in megabytes (5 to 2047),\n"
    "; LargeSectors (1024 bytes) and Partitioned say how the image, such as c.img, is made when it is "
    "missing.\n"
    "; An optical drive is on SCSI, and its disk is made by Prepare Optical. For example:\n"
    ";     DriveE = Optical SCSI 600 LargeSectors\n";

// Words that are left out keep the defaults of DriveSettings. The medium comes first; the rest may
// follow in any order, and a repeated kind of word replaces the earlier one.
std::optional<DriveSettings> parse_drive(std::string_view value) {
    DriveSettings drive;
    const std::vector<std::string_view> words = split_words(value);
    const std::optional<int> medium = words.empty() ? std::nullopt : index_of(kMediumWords, words.front());
    // Floppy is in the word list only to keep the indices in step with DriveMedium; it is not
    // accepted as a setting.
    if (!medium || DriveMedium(*medium) == DriveMedium::Floppy) return std::nullopt;
    drive.medium = DriveMedium(*medium);

    // There is at least one word here, since an empty value has no medium and has already been
    // refused.
    for (const std::string_view word : std::span(words).subspan(1)) {
        if (const auto controller = index_of(kControllerWords, word)) {
            drive.controller = DiskController(*controller);
        } else if (const auto size = number_within(word, kSmallestDiskMegabytes, kLargestDiskMegabytes)) {
            drive.megabytes = *size;
        } else if (equals_ignoring_case(word, kLargeSectorsWord)) {
            drive.sector_size = kLargeSectorSize;
        } else if (equals_ignoring_case(word, kPartitionedWord)) {
            drive.partitioned = true;
        } else {
            return std::nullopt;
        }
    }
    return drive;
}

// Writes the form that parse_drive reads: index 4 with an optical SCSI drive of 600 megabytes and
// large sectors gives "DriveE = Optical SCSI 600 LargeSectors". An absent drive ends after None,
// so its other fields are not kept in the text.
std::string drive_line(int index, const DriveSettings& drive) {
    std::string line = std::string(kDriveKey) + static_cast<char>('A' + index) + " = ";
    line += kMediumWords[static_cast<int>(drive.medium)];
    if (drive.medium == DriveMedium::None) return line + "\n";
    line += " " + std::string(kControllerWords[static_cast<int>(drive.controller)]);
    line += " " + std::to_string(drive.megabytes);
    if (drive.sector_size == kLargeSectorSize) line += " " + std::string(kLargeSectorsWord);
    if (drive.partitioned) line += " " + std::string(kPartitionedWord);
    return line + "\n";
}

// These give what is wrong, or nothing.
std::string apply_drive(StudioSettings& settings, char letter, std::string_view value) {
    // A character before A gives a negative index, which the range check refuses along with A and
    // B.
    const int index = to_upper(letter) - 'A';
    if (index < kFirstDisk || index >= kDriveCount) return "disks are DriveC to DriveZ";
    const std::optional<DriveSettings> drive = parse_drive(value);
    if (!drive) return "a drive is Hard, Optical or None; SCSI, AT or ABIOS; 5 to 2047 megabytes";
    if (index == kFirstDisk && drive->medium != DriveMedium::Hard) return "DriveC must be Hard";
    if (drive->controller != DiskController::Scsi &&
        (drive->medium == DriveMedium::Optical || drive->sector_size == kLargeSectorSize)) {
        return "optical drives and large sectors need SCSI";
    }
    // Stored before counting, so that setting the same drive again replaces its old entry and does
    // not count it twice. When the count is too high the settings already hold this drive, so a
    // caller must look at the error before using them.
    settings.drives[index] = *drive;
    const auto is_at = [](const DriveSettings& each) { return each.controller == DiskController::At; };
    return std::ranges::count_if(settings.drives, is_at) > kMostAtDrives ? "at most two drives can be AT"
                                                                         : "";
}

std::string apply_line(StudioSettings& settings, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "expected Key = Value";
    const std::string_view name = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));
    // Exactly one character may follow "Drive"; a name of another length goes on to the key table.
    if (name.size() == kDriveKey.size() + 1 && starts_with_ignoring_case(name, kDriveKey)) {
        return apply_drive(settings, name.back(), value);
    }
    for (const Key& key : keys()) {
        if (!equals_ignoring_case(key.name, name)) continue;
        const auto number =
            key.words.empty() ? number_within(value, key.least, key.most) : index_of(key.words, value);
        // Tests whether there is a value, not whether it is zero: index 0, such as NTSC, is a good
        // one.
        if (!number) return std::string(key.name) + " must be " + allowed_values(key);
        key.set(settings, *number);
        return "";
    }
    return "there is no such key";
}

}  // namespace

ParsedSettings studio_parse_settings(std::string_view text) {
    ParsedSettings parsed;
    int number = 0;
    for (const std::string_view whole_line : split_lines(text)) {
        ++number;
        // Without a comment mark the search gives npos and the whole line is kept. A mark cuts the
        // line wherever it stands, so no value can contain ; or #.
        const std::string_view line = trim(whole_line.substr(0, whole_line.find_first_of(";#")));
        const std::string fault = line.empty() ? "" : apply_line(parsed.settings, line);
        if (fault.empty()) continue;
        // Blank and comment lines have been counted too, so the number matches what a text editor
        // shows. At most 60 characters of the line are quoted.
        parsed.error =
            format_text("line %d, \"%.60s\": %s", number, std::string(line).c_str(), fault.c_str());
        break;
    }
    return parsed;
}

std::string studio_settings_text(const StudioSettings& settings) {
    std::string text = "; The Kestrel workstation. Changes take effect at the next start.\n\n";
    for (const Key& key : keys()) {
        const int value = key.get(settings);
        text += "; " + allowed_values(key) + ". " + std::string(key.comment) + "\n" + std::string(key.name) +
                " = ";
        // A field whose index has no word makes at() throw, so no unreadable text is written.
        text += (key.words.empty() ? std::to_string(value) : std::string(key.words.at(value))) + "\n\n";
    }
    text += kDriveComment;
    for (int index = kFirstDisk; index < kDriveCount; ++index) {
        const bool is_fitted = settings.drives[index].medium != DriveMedium::None;
        const bool is_usual = StudioSettings{}.drives[index].medium != DriveMedium::None;
        // A drive that the defaults include is written even when it is None. If its line were left
        // out, parsing would bring the default drive back.
        if (is_fitted || is_usual) text += drive_line(index, settings.drives[index]);
    }
    return text;
}

}  // namespace kestrel
