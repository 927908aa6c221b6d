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
    Mono,
    Stereo,
    Bits8,
    Bits16,
    Rate44100,
    Rate11025,
    Rate22050,
    Name,
    Count,
};

constexpr KeptChoice<WavControl> kChoices[] = {
    {WavControl::Mono, kMovieMono},       {WavControl::Stereo, kMovieStereo},
    {WavControl::Bits8, kMovie8Bit},      {WavControl::Bits16, kMovie16Bit},
    {WavControl::Rate44100, kMovie44100}, {WavControl::Rate11025, kMovie11025},
    {WavControl::Rate22050, kMovie22050}};

FormRecord wav_form(const AssemblySettings& s) {
    using enum WavControl;
    const auto on = [&s](int slot) { return s.movie[slot] > 0; };
    return FormRecord{.text = "WAV File Export Utility",
                      .rect = {0, 0, 500, 236},
                      .controls = ui_controls_by_name<WavControl>({
                          {Okay, button("Okay", 'O', 120, 192)},
                          {Cancel, button("Cancel", 'C', 284, 192)},
                          {Mono, radio("Mono", 'M', 1, on(kMovieMono), 16, 88)},
                          {Stereo, radio("Stereo", 'S', 1, on(kMovieStereo), 16, 114)},
                          {Bits8, radio("8 bit", '8', 2, on(kMovie8Bit), 140, 88)},
                          {Bits16, radio("16 bit", '1', 2, on(kMovie16Bit), 140, 114)},
                          {Rate44100, radio("44100 Samples / Sec", '4', 3, on(kMovie44100), 260, 80)},
                          {Rate11025, radio("11025 Samples / Sec", '5', 3, on(kMovie11025), 260, 106)},
                          {Rate22050, radio("22050 Samples / Sec", '2', 3, on(kMovie22050), 260, 132)},
                          {Name, field("Export File Name", 'F', s.output, 80, 476, 44)},
                      })};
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
    keep_choices(s, form, kChoices);
    asm_save_settings(s);
    s.export_audio = true;
    s.export_video = 0;
    take_sound_choices(s);
    s.fps = system_rate();
    s.output = form.controls[index_of(Name)].text();
    return true;
}

}  // namespace kestrel
