/*
 * Lists the pictures on drive A:, lets the user pick one, a still number and a label, and turns
 * the picture into an overlay still in the current directory. framein_main repeats this until the
 * user leaves; import_one asks the questions and passes the answers to framein_import, which
 * reads, decodes, converts, saves and then catalogues. A failure comes back as an ImportResult
 * whose text is shown, and the loop still offers another picture.
 */
#include "tools/framein/picture_import.h"

#include <algorithm>

#include "base/text.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/registration.h"
#include "media/still_file.h"
#include "platform/deck/still_picture.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tools/common/tool_screen.h"

namespace kestrel {
namespace {

constexpr uint8_t kHalfOpaque = 128;
constexpr uint8_t kDarkestShownLuma = 1;
constexpr std::size_t kListedPictures = 15;

// A clear sample becomes the luminance through which video shows; no solid one may take that value.
StillImageFile overlay_still(const StillPicture& still, std::string_view label) {
    StillImageFile file;
    // An opacity of 127 makes the sample clear whatever its brightness, while 128 keeps the
    // picture's luma, with a 0 raised to 1 so that a black spot does not turn into a hole.
    for (std::size_t i = 0; i < file.y.size(); ++i) {
        file.y[i] = still.opacity[i] < kHalfOpaque ? kTransparentLuma
                                                   : std::max(still.picture.y[i], kDarkestShownLuma);
    }
    file.u = still.picture.u;
    file.v = still.picture.v;
    file.descriptor.set_label(label);
    return file;
}

// In the current directory: the system block's idea of the job may be an older one.
std::string still_path(int still) {
    return dos_join_path(sys_current_dir(), MediaName{MediaKind::Still, still}.file_name());
}

// "A:TITLE.PNG" gives "TITLE"; a name without a dot is kept whole, since substr takes npos as the
// rest.
std::string label_from_file(std::string_view path) {
    const std::string_view name = sys_file_name_part(path);
    return std::string(name.substr(0, name.find('.')));
}

// Enter alone returns the preset, so an empty answer can reach the caller only where the preset is
// empty.
std::string ask(std::string_view question, std::string_view preset) {
    dos_print(std::string(question) + (preset.empty() ? "" : " [" + std::string(preset) + "]") + ": ");
    const std::string answer(trim(dos_read_console_line()));
    dos_print("\n");
    return answer.empty() ? std::string(preset) : answer;
}

// The numbers shown count from 1 and cover at most fifteen pictures. Of 20 pictures the list ends
// with "and 5 more", and an answer of 16 gives nothing, as 0 does; the upper bound is `shown` and
// not the size of the vector.
std::optional<std::string> choose_picture(const std::vector<std::string>& pictures) {
    const std::size_t shown = std::min(pictures.size(), kListedPictures);
    for (std::size_t i = 0; i < shown; ++i) dos_print(format_text("%3zu  %s\n", i + 1, pictures[i].c_str()));
    if (pictures.size() > shown) dos_print(format_text("     and %zu more\n", pictures.size() - shown));
    const std::string answer = ask("\nNumber of the picture, or Enter to leave", "");
    const int32_t chosen = leading_int(answer);
    if (chosen < 1 || chosen > static_cast<int32_t>(shown)) return std::nullopt;
    return pictures[static_cast<std::size_t>(chosen) - 1];
}

// Number 0 is outside the range: frameout reads that still as the editor's exported image.
std::optional<int> choose_still(int preset) {
    const std::optional<int32_t> number = parse_int(ask("Still number", std::to_string(preset)));
    if (!number || *number < 1 || *number > kLastStillNumber) return std::nullopt;
    return *number;
}

void import_one(const std::string& picture) {
    const std::optional<int> free = framein_free_still();
    if (!free) {
        dos_print("Every still number is taken: delete an overlay first.\n");
        return;
    }
    const std::optional<int> still = choose_still(*free);
    if (!still) {
        dos_print(format_text("A still number is 1 to %d.\n", kLastStillNumber));
        return;
    }
    // The offered number has no file, so this question comes up when the user typed another.
    if (dos_file_exists(still_path(*still)) &&
        !tool_ask_yes(format_text("Still %03d exists. Replace it?", *still)))
        return;
    const std::string label = fit_width(ask("Label", label_from_file(picture)), kStillLabelLength);
    const ImportResult result = framein_import(picture, *still, trim(label));
    dos_print(result == ImportResult::Imported ? format_text("Still %03d is in the job.\n", *still)
                                               : std::string(framein_result_text(result)) + "\n");
}

}  // namespace

std::string_view framein_result_text(ImportResult result) {
    switch (result) {
        case ImportResult::Imported: return "Imported";
        case ImportResult::Unreadable: return "The picture cannot be read.";
        case ImportResult::NotAPicture: return "That is no PNG, JPEG or Targa picture, or it is damaged.";
        case ImportResult::CannotWrite: return "The still cannot be written: is the disk full?";
    }
    return {};
}

std::vector<std::string> framein_pictures() {
    std::vector<std::string> pictures;
    for (const std::string_view pattern : {"A:*.PNG", "A:*.JPG", "A:*.JPE", "A:*.TGA"}) {
        // The found name comes without its drive, which is put back for dos_read_file and the
        // list.
        for (const FoundFile& file : dos_find(pattern)) pictures.push_back("A:" + file.name);
    }
    // Sorted across the four patterns, since choose_picture numbers the list as it comes.
    std::ranges::sort(pictures);
    return pictures;
}

std::optional<int> framein_free_still() {
    for (int still = 1; still <= kLastStillNumber; ++still) {
        if (!dos_file_exists(still_path(still))) return still;
    }
    return std::nullopt;
}

ImportResult framein_import(std::string_view picture_path, int still, std::string_view label) {
    const std::optional<std::vector<uint8_t>> bytes = dos_read_file(picture_path);
    if (!bytes) return ImportResult::Unreadable;
    const std::optional<StillPicture> picture = deck_decode_still(*bytes);
    if (!picture) return ImportResult::NotAPicture;
    const auto file = std::make_unique<StillImageFile>(overlay_still(*picture, label));
    const std::string path = still_path(still);
    // Saved before it is catalogued, as ed_fxprep_avs_file is given the path of the finished file;
    // without a catalogue the import still counts as done.
    if (!still_save(path, *file)) return ImportResult::CannotWrite;
    if (catalog_attach() == AttachResult::Attached) ed_fxprep_avs_file(path);
    return ImportResult::Imported;
}

int framein_main(const Arguments&) {
    // The drive is listed anew in every round, so a picture added in the meantime shows up.
    do {
        tool_open_text_screen("Overlay Import: pictures from drive A:");
        const std::vector<std::string> pictures = framein_pictures();
        if (pictures.empty()) {
            dos_print(
                "There is no PNG, JPEG or Targa picture on drive A:.\n"
                "Put the pictures into the folder floppy-a of the studio, and choose\n"
                "Overlay Import again.\n");
            tool_wait_for_key();
            break;
        }
        const std::optional<std::string> picture = choose_picture(pictures);
        if (!picture) break;
        import_one(*picture);
    } while (tool_ask_yes("\nImport another picture?"));
    tool_hand_over_or_exit({"ks2"});
}

}  // namespace kestrel
