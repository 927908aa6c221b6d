// "Assembly Parameters": the mixing, channels and recompression of an assembly, and its video configuration.
#include "mainmenu/complete/export_dialogs.h"

#include "mainmenu/complete/export_compression.h"
#include "mainmenu/complete/export_form.h"

namespace kestrel {
namespace {

using namespace export_form;

enum ParameterControl : int {
    kMixing,
    kMono,
    kStereo,
    kEvery,
    kNeeded,
    kParamOkay,
    kParamCancel,
    kVideoConfig
};

// In the dialogue's own help file, after the topics of the export type dialog.
constexpr int kParameterTopics = 10;

FormRecord parameters_form(const AssemblySettings& s) {
    return FormRecord{.text = "Assembly Parameters",
                      .rect = {0, 0, 380, 236},
                      .controls = {check("Mixing Enabled", 'x', s.mixing, 16, 44),
                                   radio("Mono", 'M', 1, !s.stereo_for_editing, 16, 84),
                                   radio("Stereo", 'S', 1, s.stereo_for_editing, 16, 110),
                                   radio("Recompress Every Frame", 'E', 2, s.recompress_every_frame, 140, 84),
                                   radio("Recompress as Needed", 'N', 2, !s.recompress_every_frame, 140, 110),
                                   button("Okay", 'O', 16, 192), button("Cancel", 'C', 268, 192),
                                   button("Video Configuration", 'V', 16, 148, 200)}};
}

}  // namespace

bool asm_assembly_parameters_dialog(AssemblySettings& s) {
    FormRecord form = numbered_topics(parameters_form(s), kParameterTopics);
    form.controls[kVideoConfig].callback = [](ControlRecord&) {
        const CaptureLook look;
        asm_compression_dialog(101, 52);
        return HookResult::Handled;
    };
    const ShownForm shown(form);
    if (run_until(form, {kParamOkay, kParamCancel}) != kParamOkay) return false;
    s.mixing = form.controls[kMixing].is_on();
    s.stereo_for_editing = form.controls[kStereo].is_on();
    s.recompress_every_frame = form.controls[kEvery].is_on();
    return true;
}

}  // namespace kestrel
