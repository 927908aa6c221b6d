// "Assembly Parameters": the mixing, channels and recompression of an assembly, and its video configuration.
#include "mainmenu/complete/export_dialogs.h"

#include "mainmenu/complete/export_compression.h"
#include "mainmenu/complete/export_form.h"

namespace kestrel {
namespace {

using namespace export_form;

// The names serve as indexes into the form's controls, through index_of, so each one except Count
// needs an entry in parameters_form.
enum class ParameterControl { Mixing, Mono, Stereo, Every, Needed, Okay, Cancel, VideoConfig, Count };

// In the dialogue's own help file, after the topics of the export type dialog.
constexpr int kParameterTopics = 10;

FormRecord parameters_form(const AssemblySettings& s) {
    using enum ParameterControl;
    // Channels form radio group 1 and recompression group 2. Each pair starts from one setting and
    // its opposite, so exactly one button of a pair is on.
    return FormRecord{
        .text = "Assembly Parameters",
        .rect = {0, 0, 380, 236},
        .controls = ui_controls_by_name<ParameterControl>({
            {Mixing, check("Mixing Enabled", 'x', s.mixing, 16, 44)},
            {Mono, radio("Mono", 'M', 1, !s.stereo_for_editing, 16, 84)},
            {Stereo, radio("Stereo", 'S', 1, s.stereo_for_editing, 16, 110)},
            {Every, radio("Recompress Every Frame", 'E', 2, s.recompress_every_frame, 140, 84)},
            {Needed, radio("Recompress as Needed", 'N', 2, !s.recompress_every_frame, 140, 110)},
            {Okay, button("Okay", 'O', 16, 192)},
            {Cancel, button("Cancel", 'C', 268, 192)},
            {VideoConfig, button("Video Configuration", 'V', 16, 148, 200)},
        })};
}

}  // namespace

bool asm_assembly_parameters_dialog(AssemblySettings& s) {
    using enum ParameterControl;
    FormRecord form = numbered_topics(parameters_form(s), kParameterTopics);
    // The button opens the compression dialog on top and reports the press as handled. It is not
    // among the controls that end run_until, so the form stays open afterwards.
    form.controls[index_of(VideoConfig)].callback = [](ControlRecord&) {
        const CaptureLook look;
        asm_compression_dialog(101, 52);
        return HookResult::Handled;
    };
    const ShownForm shown(form);
    // The settings are touched only after Okay; Cancel leaves the caller's values as they were.
    if (run_until(form, {index_of(Okay), index_of(Cancel)}) != index_of(Okay)) return false;
    s.mixing = form.controls[index_of(Mixing)].is_on();
    // One button of each pair tells the whole setting: Stereo off means mono, and Every off means
    // recompress as needed.
    s.stereo_for_editing = form.controls[index_of(Stereo)].is_on();
    s.recompress_every_frame = form.controls[index_of(Every)].is_on();
    return true;
}

}  // namespace kestrel
