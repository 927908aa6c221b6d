// "AVI File Export Utility" and "MOV File Export Utility": the size, rate and sound of an exported movie,
// kept in the movie settings.
#include "mainmenu/complete/export_dialogs.h"

#include "base/text.h"
#include "mainmenu/complete/export_compression.h"
#include "mainmenu/complete/export_form.h"
#include "mainmenu/complete/help_books.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

using namespace export_form;

void toggle_of_group(AssemblySettings& s, const FormRecord& form, std::initializer_list<int> indices) {
    for (int index : indices) s.movie[index] = form.controls[index].is_on() ? 1 : 0;
}

// The AVI form has a band for the kind of movie above its buttons; the MOV form, which has no such choice, is
// that much shorter.
constexpr int kMovieFormatBand = 72;
constexpr int kMovieFormatTop = 284;
constexpr int kMovieButtonsTop = kMovieFormatTop + kMovieFormatBand + 8;
constexpr int kMovieFormHeight = kMovieButtonsTop + 44;

FormRecord movie_form(const AssemblySettings& s, int edl_number, bool mov, int icons) {
    const auto on = [&s](int index) { return s.movie[index] > 0; };
    const int buttons = kMovieButtonsTop - (mov ? kMovieFormatBand : 0);
    std::vector<ControlRecord> controls = {
        button("Okay", 'O', 140, buttons),
        field("Export File Name", 'F', s.output, 80, 516, 44),
        field("Frames Per Second", 'P', format_text("%2d", s.movie[kMovieFps]), 2, 232, 108),
        field("X Image Size", 'X', format_text("%3d", s.movie[kMovieX]), 3, 232, 140),
        field("Y Image Size", 'Y', format_text("%3d", s.movie[kMovieY]), 3, 232, 172),
        button("Cancel", 'C', 304, buttons),
        field("Temp. Audio Drive", 'T', std::string(1, s.audio_drive), 1, 232, 250),
        check("Generate Audio", 'A', on(kMovieAudio), 272, 104),
        radio("Mono", 'M', 2, on(kMovieMono), 272, 134),
        radio("Stereo", 'S', 2, on(kMovieStereo), 392, 134),
        radio("8 bit", '8', 3, on(kMovie8Bit), 272, 164),
        radio("16 bit", '1', 3, on(kMovie16Bit), 392, 164),
        radio("44100 Samples / Sec", '4', 4, on(kMovie44100), 272, 194),
        radio("11025 Samples / Sec", '5', 4, on(kMovie11025), 272, 220),
        radio("22050 Samples / Sec", '2', 4, on(kMovie22050), 272, 246),
        picture("Compression", kCompressionImage, 'g', icons, 16, 204)};
    std::vector<FormTextItem> texts = {{16, 84, "Video Parameters:"}, {272, 84, "Audio Parameters:"}};
    if (!mov) {
        controls.push_back(radio("CD-ROM Format", 'R', 5, on(kMovieCdRom), 16, kMovieFormatTop + 28));
        controls.push_back(
            radio("Hard Drive Format", 'H', 5, on(kMovieHardDrive), 272, kMovieFormatTop + 28));
        texts.push_back({16, kMovieFormatTop + 8, "Movie Format:"});
    }
    return FormRecord{
        .text = format_text("%s File Export Utility  (EDL %03d)", mov ? "MOV" : "AVI", edl_number),
        .rect = {0, 0, 540, static_cast<int16_t>(kMovieFormHeight - (mov ? kMovieFormatBand : 0))},
        .controls = std::move(controls),
        .text_items = std::move(texts)};
}

void show_movie_audio(FormRecord& form, bool audio) {
    enable(form,
           {kMovieMono, kMovieStereo, kMovie8Bit, kMovie16Bit, kMovie44100, kMovie11025, kMovie22050,
            kMovieAudioDrive},
           audio);
}

}  // namespace

bool asm_movie_export_dialog(AssemblySettings& s, int edl_number, bool mov) {
    const ScopedValue<HelpBook> book = asm_help_book(mov ? AssemblyHelp::Mov : AssemblyHelp::Avi);
    const CaptureIcons icons;
    if (!icons.loaded()) return false;
    FormRecord form = numbered_topics(movie_form(s, edl_number, mov, icons.set()), 1);
    auto& c = form.controls;
    limit_field(c[kMovieFps], {1, system_rate()}, "%2d");
    limit_field(c[kMovieX], {32, kPictureWidth, true}, "%3d");
    limit_field(c[kMovieY], {30, kPictureHeight, true}, "%3d");
    drive_field(c[kMovieAudioDrive], s.audio_drive);
    c[kMovieAudio].callback = [&form](ControlRecord& control) {
        show_movie_audio(form, control.is_on());
        return HookResult::Handled;
    };
    c[kMovieCompression].callback = [](ControlRecord&) {
        asm_compression_dialog_short(102, 46);
        return HookResult::Handled;
    };
    const ShownForm shown(form);
    show_movie_audio(form, s.movie[kMovieAudio] > 0);
    if (run_until_named(form, kMovieOkay, kMovieCancel, kMovieName) != kMovieOkay) return false;
    s.movie[kMovieFps] =
        static_cast<int16_t>(asm_limited_number(number_in(c[kMovieFps]), {1, system_rate()}));
    s.movie[kMovieX] =
        static_cast<int16_t>(asm_limited_number(number_in(c[kMovieX]), {32, kPictureWidth, true}));
    s.movie[kMovieY] =
        static_cast<int16_t>(asm_limited_number(number_in(c[kMovieY]), {30, kPictureHeight, true}));
    toggle_of_group(s, form,
                    {kMovieAudio, kMovieMono, kMovieStereo, kMovie8Bit, kMovie16Bit, kMovie44100, kMovie11025,
                     kMovie22050});
    if (!mov) toggle_of_group(s, form, {kMovieCdRom, kMovieHardDrive});
    s.movie[kMovieAudioDrive] = static_cast<int16_t>(static_cast<unsigned char>(s.audio_drive));
    asm_save_settings(s);
    s.export_audio = s.movie[kMovieAudio] > 0;
    s.export_video = 1;
    take_sound_choices(s);
    s.recompress_every_frame = true;
    s.fps = s.movie[kMovieFps];
    s.x = s.movie[kMovieX];
    s.y = s.movie[kMovieY];
    s.export_kind = mov                        ? ExportKind::Mov
                    : s.movie[kMovieCdRom] > 0 ? ExportKind::AviCdRom
                                               : ExportKind::AviHardDrive;
    s.output = c[kMovieName].text();
    return true;
}

}  // namespace kestrel
