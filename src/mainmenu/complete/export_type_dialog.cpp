// "Select Export File Type": what an export makes and where, and the way on to a kind's own dialog or to the
// assembly at once.
#include "mainmenu/complete/export_dialogs.h"

#include "mainmenu/complete/export_form.h"
#include "mainmenu/complete/export_presets.h"
#include "mainmenu/services.h"

namespace kestrel {
namespace {

using namespace export_form;

// The position in this table plus one is the export type, so AVI at position 3 is type 4.
// kTypeKeys must keep the same order.
constexpr const char* kTypeLabels[] = {"High Res / UltraQV AVS (Approx. 600 KB/sec)",
                                       "Medium Res AVS (Approx. 300 KB/sec)",
                                       "Low Res AVS (Approx. 120 KB/sec)",
                                       "Video for Windows (AVI File)",
                                       "QuickTime (MOV File)",
                                       "WAV File (Audio Only)"};
constexpr HotKey kTypeKeys[] = {'H', 'M', 'L', 'V', 'Q', 'W'};
constexpr int kTypes = static_cast<int>(std::size(kTypeLabels));

// F1 on a control opens the topic of its place in the form; on a type's text, that type's topic.
enum class TypeControl {
    // The order gives each control its index in the form and its help topic. With six types,
    // FirstType is 2, Name 8, Advanced 9 and FirstText 10, so the AVI item is control 5 and its
    // text control 13.
    Okay,
    Cancel,
    FirstType,  // the types' radio items, from High Res AVS to WAV as the settings number them from 1
    Name = FirstType + kTypes,
    Advanced,
    FirstText,  // a press on a type's text chooses it too
    Count = FirstText + kTypes,
};

FormRecord type_form(const AssemblySettings& s) {
    using enum TypeControl;
    std::vector<NamedControl<TypeControl>> controls = {
        {Okay, button("Okay", 'O', 24, 262).help(index_of(Okay))},
        {Cancel, button("Cancel", 'C', 380, 262).help(index_of(Cancel))},
        {Name, field("Export File Name", 'F', s.output, 80, 476, 220).help(index_of(Name))},
        {Advanced, button("Advanced Options", 'A', 166, 262, 176).help(index_of(Advanced))}};
    for (int i = 0; i < kTypes; ++i) {
        const TypeControl type = ui_name_after(FirstType, i);
        const int top = 44 + 28 * i;
        // The toggle flag is removed because the mark is set from export_type by show_type, not by
        // the press itself.
        controls.push_back(
            {type, mark_item(ui_radio_item(kTypeLabels[i], kTypeKeys[i], s.export_type == i + 1)
                                 .in_group(1)
                                 .without(kControlToggle),
                             24, top)
                       .help(index_of(type))});
        // The hidden area covers the label at 8 pixels a character plus 8: the 21 characters of
        // "WAV File (Audio Only)" give 176.
        const int width = 8 * static_cast<int>(std::string_view(kTypeLabels[i]).size()) + 8;
        controls.push_back(
            {ui_name_after(FirstText, i),
             ui_hidden_control({}, UiRect::sized({48, static_cast<int16_t>(top)}, width, kMark))
                 .help(index_of(type))});
    }
    return FormRecord{.text = "Select Export File Type",
                      .rect = {0, 0, 500, 308},
                      .controls = ui_controls_by_name<TypeControl>(std::move(controls))};
}

// Every mark is set again from export_type, so a press on a type's text, which is a separate
// control, moves the mark as a press on its item does.
void show_type(FormRecord& form, const AssemblySettings& s) {
    for (int i = 0; i < kTypes; ++i)
        form.controls[index_of(ui_name_after(TypeControl::FirstType, i))].set(kControlOn,
                                                                              s.export_type == i + 1);
    ui_form_draw(form);
}

// The settings that the chosen type asks for. A WAV file takes the sound of the WAV form's last choices.
void take_type(AssemblySettings& s) {
    if (s.export_type != kExportWav) return asm_apply_export_preset(s);
    s.export_kind = ExportKind::Wav;
    take_sound_choices(s);
}

// Runs when Advanced Options is pressed with no type chosen. The button's position indexes both
// tables below, so the buttons and the tables must share one order. export_type stays kNoExport,
// and leaving this box cancels the export type dialog as well.
ExportNext specify_type(AssemblySettings& s) {
    const std::optional<int> chosen =
        menu_choice_dialog({.text = "Specify Export File Type",
                            .buttons = {ui_button(".AVS", 'S'), ui_button(".AVI", 'A'),
                                        ui_button(".MOV", 'M'), ui_button(".WAV", 'W')}});
    if (!chosen) return ExportNext::Cancelled;
    constexpr std::string_view kExtensions[] = {"AVS", "AVI", "MOV", "WAV"};
    asm_set_extension(s.output, kExtensions[*chosen]);
    // Only AVI and MOV send a block here, because no preset has been applied on this path.
    if (*chosen == 1 || *chosen == 2) asm_send_export_block(asm_movie_block());
    constexpr ExportNext kNext[] = {ExportNext::AvsDialog, ExportNext::AviDialog, ExportNext::MovDialog,
                                    ExportNext::WavDialog};
    return kNext[*chosen];
}

// Relies on the AVS types having the lowest numbers. kNoExport must be dealt with beforehand, or
// it could pass for an AVS type.
ExportNext advanced_after_type(int export_type) {
    if (export_type <= kLowAvs) return ExportNext::AvsDialog;
    if (export_type == kExportAvi) return ExportNext::AviDialog;
    return export_type == kExportMov ? ExportNext::MovDialog : ExportNext::WavDialog;
}

}  // namespace

ExportNext asm_export_type_dialog(AssemblySettings& s) {
    // The extension is set before the form is built, so that the name field starts with it.
    if (s.export_type >= kExportAvi) asm_set_extension(s.output, asm_type_extension(s.export_type));
    using enum TypeControl;
    FormRecord form = type_form(s);
    for (int i = 0; i < kTypes; ++i) {
        // The hook refers to the local form and the settings, both of which outlive its use in the
        // loop below. One hook serves the item and the text of a type.
        const ControlCallback choose = [&form, &s, i](ControlRecord&) {
            // Pressing the type that is already chosen clears the choice, and the name then takes
            // "AVS", the extension given for no type.
            s.export_type = s.export_type == i + 1 ? kNoExport : i + 1;
            std::string& name = form.controls[index_of(Name)].text();
            asm_set_extension(name, asm_type_extension(s.export_type));
            show_type(form, s);
            return HookResult::Handled;
        };
        form.controls[index_of(ui_name_after(FirstType, i))].callback = choose;
        ControlRecord& text = form.controls[index_of(ui_name_after(FirstText, i))];
        text.callback = choose;
        // A press on the text should only choose the type, not end the dialog.
        text.set(kControlEndsDialog, false);
    }
    const ShownForm shown(form);
    while (true) {
        const int chosen = run_until(form, {index_of(Okay), index_of(Cancel), index_of(Advanced)});
        if (chosen != index_of(Okay) && chosen != index_of(Advanced)) return ExportNext::Cancelled;
        // The typed name must be in the settings before specify_type runs, since that changes the
        // extension in s.output.
        s.output = form.controls[index_of(Name)].text();
        if (chosen == index_of(Advanced)) {
            if (s.export_type == kNoExport) return specify_type(s);
            take_type(s);
            return advanced_after_type(s.export_type);
        }
        if (s.export_type != kNoExport) {
            // The name is checked only when assembly starts from here; on the way to the movie
            // form it is left to that form's own Okay. A refusal comes before take_type, so no
            // preset has been applied when the form goes on.
            if (!name_accepted(form, index_of(Name))) continue;
            take_type(s);
            return ExportNext::AssembleNow;
        }
        ui_message_box("Incomplete Parameters", "You Must Select a File Type\nOr Click on Advanced Options");
        show_type(form, s);
    }
}

}  // namespace kestrel
