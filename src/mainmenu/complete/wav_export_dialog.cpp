// "WAV File Export Utility": the channels, sample size and rate of an exported sound file.
#include "mainmenu/complete/export_dialogs.h"

#include "mainmenu/complete/export_form.h"
#include "mainmenu/complete/help_books.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

using namespace export_form;

enum WavControl : int {
    kWavOkay,
    kWavCancel,
    kWavMono,
    kWavStereo,
    kWav8,
    kWav16,
    kWav44100,
    kWav11025,
    kWav22050,
    kWavName
};

FormRecord wav_form(const AssemblySettings& s) {
    const auto on = [&s](int index) { return s.movie[index] > 0; };
    return FormRecord{.text = "WAV File Export Utility",
                      .rect = {0, 0, 500, 236},
                      .controls = {button("Okay", 'O', 120, 192), button("Cancel", 'C', 284, 192),
                                   radio("Mono", 'M', 1, on(kMovieMono), 16, 88),
                                   radio("Stereo", 'S', 1, on(kMovieStereo), 16, 114),
                                   radio("8 bit", '8', 2, on(kMovie8Bit), 140, 88),
                                   radio("16 bit", '1', 2, on(kMovie16Bit), 140, 114),
                                   radio("44100 Samples / Sec", '4', 3, on(kMovie44100), 260, 80),
                                   radio("11025 Samples / Sec", '5', 3, on(kMovie11025), 260, 106),
                                   radio("22050 Samples / Sec", '2', 3, on(kMovie22050), 260, 132),
                                   field("Export File Name", 'F', s.output, 80, 476, 44)}};
}

}  // namespace

bool asm_wav_export_dialog(AssemblySettings& s) {
    s.export_kind = ExportKind::Wav;
    const ScopedValue<HelpBook> book = asm_help_book(AssemblyHelp::Wav);
    // A WAV file is sound whatever the movie form last asked, so its choices are always open.
    FormRecord form = numbered_topics(wav_form(s), 1);
    const ShownForm shown(form);
    if (run_until_named(form, kWavOkay, kWavCancel, kWavName) != kWavOkay) return false;
    const std::pair<int, int> choices[] = {
        {kWavMono, kMovieMono},   {kWavStereo, kMovieStereo}, {kWav8, kMovie8Bit},     {kWav16, kMovie16Bit},
        {kWav44100, kMovie44100}, {kWav11025, kMovie11025},   {kWav22050, kMovie22050}};
    for (const auto& [control, value] : choices) s.movie[value] = form.controls[control].is_on() ? 1 : 0;
    asm_save_settings(s);
    s.export_audio = true;
    s.export_video = 0;
    take_sound_choices(s);
    s.fps = system_rate();
    s.output = form.controls[kWavName].text();
    return true;
}

}  // namespace kestrel
