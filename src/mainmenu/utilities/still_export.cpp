/*
 * Asks what to export, checks the entries and starts the picture tool with them. util_export_still
 * runs the steps in order: kind, form, check, format, launch; a cancelled dialog or a fault ends
 * it before the tool starts. The optional AVS number travels from the form to the launch and tells
 * the two kinds apart: empty for a single image, set for a sequence.
 */
#include "mainmenu/utilities/still_export.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "dialogs/menu_program.h"
#include "mainmenu/complete/export_name.h"
#include "mainmenu/services.h"
#include "media/catalog.h"
#include "ui/boxes/boxes.h"
#include "ui/forms/control.h"
#include "ui/forms/field.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/forms/named_controls.h"
#include "ui/program/launcher.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr int kFileNameLength = 34;
constexpr int kAvsNumberLength = 3;

// The place in this list is the place in the pop-up of util_pick_still_format, so both must change
// together: its fourth item, index 3, gives the word 9.
constexpr std::array<std::string_view, 7> kFormatWords = {"t16", "t32", "j9", "9", "16", "c9", "AVS"};

struct StillSource {
    std::string file;
    // Empty means a single image; 0 means a sequence whose number was blank or unreadable.
    std::optional<int> avs;
};

// The form of a still asks for the file to create; a sequence's asks for the AVS file to convert as well.
enum class StillControl { File, Okay, Cancel, Count };
// An enumerator is also the control's index in its form, so Cancel is 2 for a still and 3 for a
// sequence.
enum class SequenceControl { File, Avs, Okay, Cancel, Count };

// One form: the file to create and, for a sequence, the AVS file to convert, over "Okay" and "Cancel".
std::optional<StillSource> util_still_source_dialog(bool animation) {
    const ControlRecord file = ui_text_field("File to Create:", "", kFileNameLength);
    const ControlRecord okay = ui_button("Okay", 'O');
    const ControlRecord cancel = ui_button("Cancel", 'C');
    FormRecord form{
        .controls =
            animation ? ui_controls_by_name<SequenceControl>(
                            {{SequenceControl::File, file},
                             {SequenceControl::Avs, ui_text_field("Convert AVS File", "", kAvsNumberLength)},
                             {SequenceControl::Okay, okay},
                             {SequenceControl::Cancel, cancel}})
                      : ui_controls_by_name<StillControl>({{StillControl::File, file},
                                                           {StillControl::Okay, okay},
                                                           {StillControl::Cancel, cancel}})};
    for (ControlRecord& control : form.controls) control = control.help(kHelpExportStill);
    const int chosen = ui_form_run_entry(form, kCentred, kCentred);
    if (chosen == kNoControl ||
        chosen == (animation ? index_of(SequenceControl::Cancel) : index_of(StillControl::Cancel)))
        return std::nullopt;
    const int file_field = animation ? index_of(SequenceControl::File) : index_of(StillControl::File);
    StillSource source{.file = std::string(trim(form.controls[file_field].text()))};
    // A field that holds no number becomes 0, which the later check reports; an empty value here
    // would pass for a single image.
    if (animation)
        source.avs = parse_int(trim(form.controls[index_of(SequenceControl::Avs)].text())).value_or(0);
    return source;
}

// A pop-up whose items are also chosen by their numbers.
std::optional<int> util_pick_still_format() {
    static constexpr std::array<std::string_view, 7> kItems = {
        " 1: Targa 16 bit ", " 2: Targa 32 bit ", " 3: JPEG 9 bit ",   " 4: DVI 9 bit ",
        " 5: DVI 16 bit ",   " 6: DVI C9 ",       " 7: DVI AVS still "};
    return menu_numbered_popup("Select Target Format", kItems, kHelpExportStill);
}

}  // namespace

std::string_view util_still_format_word(int index) {
    // at() throws for an index outside 0 to 6; a negative one turns into a huge unsigned value and
    // throws too.
    return kFormatWords.at(static_cast<std::size_t>(index));
}

std::optional<std::string> util_still_source_fault(std::string_view file, std::optional<int> avs) {
    if (trim(file).empty()) return "Invalid Path and File Name";
    // The picture tool would print to a device, or write over a support file, as readily as make a picture.
    if (const std::optional<ResultBox> refusal = asm_export_name_refusal(file, "HARBOUR.JPG"))
        return refusal->text;
    // Zero has a message of its own, so it is tested before the catalogue is asked.
    if (avs && *avs == 0) return "No AVS file Specified for Export";
    if (avs && !rtv_file_present(*avs)) return "Invalid or Missing AVS File";
    return std::nullopt;
}

void util_export_still(const UiRect& icon) {
    const std::optional<int> kind = menu_choice_dialog(
        {.text = "Select Image(s) to Export",
         .buttons = {ui_button("Animation\nSequence", 'A'), ui_button("Export\nImage", 'E')},
         .help_topic = kHelpExportStill});
    if (!kind) return;
    const std::optional<StillSource> source = util_still_source_dialog(*kind == 0);
    if (!source) return;
    // A fault ends the export; the form is not shown again.
    if (const std::optional<std::string> fault = util_still_source_fault(source->file, source->avs)) {
        ui_message_box("Cannot Export", *fault);
        return;
    }
    const std::optional<int> format = util_pick_still_format();
    if (!format) return;
    const BusyBox busy(icon.right, icon.top, "Getting Ready...");
    // The driver is released before the tool is launched, and the busy box stays up through both
    // calls.
    menu_driver_release();
    sys_run_still_export(source->file, util_still_format_word(*format), source->avs);
}

}  // namespace kestrel
