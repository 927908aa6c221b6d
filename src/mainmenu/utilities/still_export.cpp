#include "mainmenu/utilities/still_export.h"

#include <array>

#include "base/text.h"
#include "mainmenu/services.h"
#include "media/catalog.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/control.h"
#include "ui/forms/field.h"
#include "ui/program/launcher.h"

namespace kestrel {
namespace {

constexpr int kFileNameLength = 34;
constexpr int kAvsNumberLength = 3;

constexpr std::array<std::string_view, 7> kFormatWords = {"t16", "t32", "j9", "9", "16", "c9", "AVS"};

struct StillSource {
    std::string file;
    std::optional<int> avs;
};

std::optional<StillSource> util_still_source_dialog(bool animation) {
    StillSource source;
    if (ui_input_box(kCentred, kCentred, "File to Create:", source.file, kFileNameLength) ==
        FIELD_EXIT_CANCEL)
        return std::nullopt;
    source.file = std::string(trim(source.file));
    if (animation) {
        std::string number;
        if (ui_input_box(kCentred, kCentred, "Convert AVS File", number, kAvsNumberLength) ==
            FIELD_EXIT_CANCEL)
            return std::nullopt;
        source.avs = parse_int(trim(number)).value_or(0);
    }
    return source;
}

std::optional<int> util_pick_still_format() {
    const std::vector<std::string> lines = {" 1: Targa 16 bit ", " 2: Targa 32 bit ", " 3: JPEG 9 bit ",
                                            " 4: DVI 9 bit ",    " 5: DVI 16 bit ",   " 6: DVI C9 ",
                                            " 7: DVI AVS still "};
    return ui_list_pick({.title = "Select Target Format", .lines = 7, .width = 18}, lines);
}

}  // namespace

std::string_view util_still_format_word(int index) {
    return kFormatWords.at(static_cast<std::size_t>(index));
}

std::optional<std::string> util_still_source_fault(std::string_view file, std::optional<int> avs) {
    if (trim(file).empty()) return "Invalid Path and File Name";
    if (avs && *avs == 0) return "No AVS file Specified for Export";
    if (avs && !rtv_file_present(*avs)) return "Invalid or Missing AVS File";
    return std::nullopt;
}

void util_export_still(const UiRect& icon) {
    const std::optional<int> kind =
        ui_choice_box({.text = "Select Image(s) to Export",
                       .buttons = {ui_button("Animation\nSequence", 'A'), ui_button("Export\nImage", 'E')}});
    if (!kind) return;
    const std::optional<StillSource> source = util_still_source_dialog(*kind == 0);
    if (!source) return;
    if (const std::optional<std::string> fault = util_still_source_fault(source->file, source->avs)) {
        ui_message_box("Cannot Export", *fault);
        return;
    }
    const std::optional<int> format = util_pick_still_format();
    if (!format) return;
    const BusyBox busy(icon.right, icon.top, "Getting Ready...");
    menu_driver_release();
    sys_run_still_export(source->file, util_still_format_word(*format), source->avs);
}

}  // namespace kestrel
