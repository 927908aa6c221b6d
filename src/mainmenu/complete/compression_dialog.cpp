// The two "Video Compression Parameters" dialogs: the full one of assemblies and AVS exports, and the short
// one of the movie exports, which keeps the quality and sets only the key frames and quantizations.
#include "base/text.h"
#include "mainmenu/complete/export_compression.h"
#include "mainmenu/complete/help_books.h"
#include "media/system_block.h"
#include "ui/forms/named_controls.h"
#include "ui/scoped_value.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kMark = 20;
constexpr int kFieldHeight = 22;

// The names give the places in form.controls, while the coordinates decide where a control is
// drawn: UltraQv comes late here, yet at y 44 it is the topmost radio button.
enum class FullControl {
    High,
    Medium,
    Low,
    References,
    Intra,
    Inter,
    Cancel,
    Save,
    UltraQv,
    SizeLimit,
    Count
};
enum class ShortControl { Cancel, Save, References, Intra, Inter, Count };

// The four qualities share group 1. A click must not end the dialog, since it only changes the
// working values and the form goes on until Save or Cancel.
ControlRecord radio(std::string_view label, HotKey key, int topic, int y) {
    return ui_placed(ui_radio_item(label, key).in_group(1).without(kControlEndsDialog).help(topic), 16, y,
                     kMark, kMark);
}

ControlRecord field(std::string_view label, HotKey key, int topic, int length, int y) {
    // Eight dots for each character and 12 to spare. The left edge is worked out from the width so
    // that all fields end at 254: 3 characters give a width of 36 from 218, and 5 give 52 from
    // 202.
    const int width = 8 * length + 12;
    return ui_placed(ui_text_field(label, "", length).key(key).help(topic), 254 - width, y, width,
                     kFieldHeight);
}

// A field of either form, by its place in it.
struct FieldOf {
    int control;
    CompressionField field;
};
// These tables let show and attach_fields serve both forms. Each index belongs to its own form's
// enum, so a table must go with the form it was made for.
constexpr FieldOf kFullFields[] = {{index_of(FullControl::References), CompressionField::ReferenceFrames},
                                   {index_of(FullControl::Intra), CompressionField::IntraQuantization},
                                   {index_of(FullControl::Inter), CompressionField::InterQuantization},
                                   {index_of(FullControl::SizeLimit), CompressionField::SizeLimit}};
constexpr FieldOf kShortFields[] = {{index_of(ShortControl::References), CompressionField::ReferenceFrames},
                                    {index_of(ShortControl::Intra), CompressionField::IntraQuantization},
                                    {index_of(ShortControl::Inter), CompressionField::InterQuantization}};

constexpr std::pair<FullControl, Resolution> kRadios[] = {{FullControl::High, Resolution::High},
                                                          {FullControl::Medium, Resolution::Medium},
                                                          {FullControl::Low, Resolution::Low},
                                                          {FullControl::UltraQv, Resolution::UltraQv}};

// The fields start out empty and no radio button is marked; show fills them in before the form
// appears.
FormRecord full_form() {
    return FormRecord{
        .text = "Video Compression Parameters",
        .rect = {0, 0, 270, 400},
        .controls = ui_controls_by_name<FullControl>({
            {FullControl::High, radio("High Res. RTV 2.x", 'H', 2, 72)},
            {FullControl::Medium, radio("Medium Res. RTV 2.x", 'M', 3, 100)},
            {FullControl::Low, radio("Low Res. RTV 2.x", 'L', 4, 128)},
            {FullControl::References, field("Reference Frames:\n(1 = Every Frame)", 'R', 5, 3, 190)},
            {FullControl::Intra, field("Intraframe Quantization", 'a', 6, 3, 230)},
            {FullControl::Inter, field("Interframe Quantization", 'e', 7, 3, 262)},
            {FullControl::Cancel, ui_placed(ui_button("Cancel", 'C'), 150, 358, 96, 28)},
            {FullControl::Save, ui_placed(ui_button("Save", 'S'), 24, 358, 96, 28)},
            {FullControl::UltraQv, radio("UltraQV", 'u', 1, 44)},
            {FullControl::SizeLimit, field("UltraQV Size Limit", 'z', 8, 5, 320)},
        }),
        .text_items = {{16, 168, "RTV Parameters"}, {16, 298, "UltraQV Parameters"}}};
}

// Without radio buttons or a size limit, this form cannot change the quality.
FormRecord short_form() {
    return FormRecord{
        .text = "Video Compression Parameters",
        .rect = {0, 0, 276, 232},
        .controls = ui_controls_by_name<ShortControl>({
            {ShortControl::Cancel, ui_placed(ui_button("Cancel", 'C').help(6), 156, 184, 96, 28)},
            {ShortControl::Save, ui_placed(ui_button("Save", 'S').help(6), 24, 184, 96, 28)},
            {ShortControl::References, field("Reference Frames:\n(1 = Every Frame)", 'R', 6, 3, 56)},
            {ShortControl::Intra, field("Intraframe Quantization", 'a', 6, 3, 100)},
            {ShortControl::Inter, field("Interframe Quantization", 'e', 6, 3, 132)},
        })};
}

// The form's marks and numbers from the values; a field that does not apply cannot be typed in.
void show(FormRecord& form, const ExportCompression& values, std::span<const FieldOf> fields, bool marks) {
    // The working values are the one source of what the form displays, so this also wipes out
    // typed text that was not accepted.
    Controls controls = form.controls;
    for (const FieldOf& f : fields) {
        controls[f.control].text() = asm_compression_text(values, f.field);
        controls[f.control].set(kControlEditOnSelect, asm_compression_applies(values, f.field));
    }
    // Must be false for the short form: the places in kRadios are those of the full form, and
    // High, place 0, would mark the short form's Cancel button.
    if (marks) {
        // Values that match none of the four qualities give an empty mark, which equals no
        // resolution, so all the buttons go off.
        const std::optional<Resolution> marked = asm_compression_mark(values);
        for (const auto& [name, resolution] : kRadios)
            controls[index_of(name)].set(kControlOn, marked == resolution);
    }
    if (form.shown) ui_form_draw(form);
}

// Each field takes its number as it is left; one that does not apply rings the bell instead.
void attach_fields(FormRecord& form, ExportCompression& values, std::span<const FieldOf> fields, bool marks) {
    for (const FieldOf& f : fields) {
        // The callback keeps references to the form and the values, so neither may be moved while
        // the form is in use. The entry f is copied, and the span points at a table that lives as
        // long as the program.
        form.controls[f.control].callback = [&form, &values, fields, marks, f](ControlRecord& control) {
            if (asm_compression_applies(values, f.field))
                asm_compression_set(values, f.field, leading_int(trim(control.text())));
            else
                ui_window_write_char('\a');
            // Shown in both cases: an accepted number may have been limited, as a 0 typed for the
            // reference frames comes back as 1, and a refused one has to make way for the old
            // text.
            show(form, values, fields, marks);
            return HookResult::Handled;
        };
    }
}

void attach_radios(FormRecord& form, ExportCompression& values) {
    // Taken once, when the form is set up. It becomes the resolution code again when the user goes
    // from UltraQV to one of the RTV qualities.
    const int16_t current = system_block().compression.default_resolution_code;
    for (const auto& [name, resolution] : kRadios) {
        ControlRecord& item = form.controls[index_of(name)];
        // The button must not flip itself, as show marks the button that fits the values.
        item.set(kControlToggle, false);
        // Named copies, as clang before 16 cannot capture a structured binding.
        item.callback = [&form, &values, current, resolution = resolution](ControlRecord&) {
            asm_compression_choose(values, resolution, current);
            // All fields are shown again, because a step to or from UltraQV changes which of them
            // apply.
            show(form, values, kFullFields, true);
            return HookResult::Handled;
        };
    }
}

// Runs the form until Save (true) or anything that leaves it.
bool run(FormRecord& form, int x, int y, int save, int cancel) {
    const ScopedValue<HelpBook> book = asm_help_book(AssemblyHelp::Compression);
    const ShownForm shown(form, x, y);
    // Other controls can end a round of the dialog too; the form then simply runs again.
    while (true) {
        const int chosen = ui_form_run_dialog(form);
        if (chosen == save) return true;
        if (chosen == cancel || chosen == kNoControl) return false;
    }
}

}  // namespace

// The dialog works on a copy of the export values, and only Save passes it on, so Cancel needs no
// undoing. The callbacks are attached to the form variable itself, which therefore stays in place
// until the dialog is over.
void asm_compression_dialog(int x, int y) {
    ExportCompression values = asm_compression_read();
    FormRecord form = full_form();
    attach_fields(form, values, kFullFields, true);
    attach_radios(form, values);
    show(form, values, kFullFields, true);
    if (run(form, x, y, index_of(FullControl::Save), index_of(FullControl::Cancel)))
        asm_compression_save(values, CompressionForm::Full);
}

// Works like the full dialog but saves in the short manner, which leaves the resolution code, size
// limit, width class and line count of the table alone. If the export quality is UltraQV, the
// three fields stay blank and cannot be typed in.
void asm_compression_dialog_short(int x, int y) {
    ExportCompression values = asm_compression_read();
    FormRecord form = short_form();
    attach_fields(form, values, kShortFields, false);
    show(form, values, kShortFields, false);
    if (run(form, x, y, index_of(ShortControl::Save), index_of(ShortControl::Cancel)))
        asm_compression_save(values, CompressionForm::Short);
}

}  // namespace kestrel
