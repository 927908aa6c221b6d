// "WAV File Export Utility": the channels, sample size and rate of an exported sound file.
#include "mainmenu/complete/export_dialogs.h"

#include "mainmenu/complete/export_form.h"
#include "mainmenu/complete/help_books.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

using namespace export_form;

enum class WavControl {
    Okay,
    Cancel,
    FirstSound,  // the sound choices, in the order of kSoundChoices
    Name = FirstSound + kSoundChoiceCount,
    Count,
};

constexpr SoundPlaces kSoundPlaces = {
    {{16, 88}, {16, 114}, {140, 88}, {140, 114}, {260, 80}, {260, 106}, {260, 132}}};

FormRecord wav_form(const AssemblySettings& s) {
    using enum WavControl;
    std::vector<NamedControl<WavControl>> controls = {
        {Okay, button("Okay", 'O', 120, 192)},
        {Cancel, button("Cancel", 'C', 284, 192)},
        {Name, field("Export File Name", 'F', s.output, 80, 476, 44)}};
    add_sound_choices(controls, FirstSound, s, 1, kSoundPlaces);
    return FormRecord{.text = "WAV File Export Utility",
                      .rect = {0, 0, 500, 236},
                      .controls = ui_controls_by_name<WavControl>(std::move(controls))};
}

}  // namespace

bool asm_wav_export_dialog(AssemblySettings& s) {
    using enum WavControl;
    s.export_kind = ExportKind::Wav;
    const ScopedValue<HelpBook> book = asm_help_book(AssemblyHelp::Wav);
    // A WAV file is sound whatever the movie form last asked, so its choices are always open.
    FormRecord form = numbered_topics(wav_form(s), 1);
    const ShownForm shown(form);
    if (run_until_named(form, index_of(Okay), index_of(Cancel), index_of(Name)) != index_of(Okay))
        return false;
    keep_sound_choices(s, form, FirstSound);
    asm_save_settings(s);
    s.export_audio = true;
    s.export_video = 0;
    take_sound_choices(s);
    s.fps = system_rate();
    s.output = form.controls[index_of(Name)].text();
    return true;
}

}  // namespace kestrel
