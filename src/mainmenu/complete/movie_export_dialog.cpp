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

// The form's controls, in their order in it. The movie settings keep a value of several of them, each in
// a field of its own.
enum class MovieExportControl {
    // The place in this list is the control's index, and its help topic is one more because
    // numbered_topics starts at 1: FirstSound is control 8 with topic 9, and Compression is
    // control 15 with topic 16.
    Okay,
    Name,
    Fps,
    X,
    Y,
    Cancel,
    AudioDrive,
    Audio,
    FirstSound,  // the sound choices, in the order of kSoundChoices
    Compression = FirstSound + kSoundChoiceCount,
    CdRom,  // the AVI form's kind of movie; the MOV form ends before it
    HardDrive,
    Count,
};

constexpr KeptChoice<MovieExportControl> kAudioChoice[] = {
    {MovieExportControl::Audio, &MovieExportSettings::audio}};
constexpr KeptChoice<MovieExportControl> kFormatChoices[] = {
    {MovieExportControl::CdRom, &MovieExportSettings::cd_rom},
    {MovieExportControl::HardDrive, &MovieExportSettings::hard_drive}};

// The AVI form has a band for the kind of movie above its buttons; the MOV form, which has no such choice, is
// that much shorter.
constexpr int kMovieFormatBand = 72;
// For AVI the buttons stand at 284 + 72 + 8 = 364 and the form is 408 high. For MOV both lose the
// band of 72, giving 292 and 336.
constexpr int kMovieFormatTop = 284;
constexpr int kMovieButtonsTop = kMovieFormatTop + kMovieFormatBand + 8;
constexpr int kMovieFormHeight = kMovieButtonsTop + 44;
// One place for each entry of kSoundChoices, in the same order: channels and sample sizes in pairs
// side by side, then the three rates one below the other.
constexpr SoundPlaces kSoundPlaces = {
    {{272, 134}, {392, 134}, {272, 164}, {392, 164}, {272, 194}, {272, 220}, {272, 246}}};

FormRecord movie_form(const AssemblySettings& s, int edl_number, bool mov, int icons) {
    using enum MovieExportControl;
    const auto on = [&s](MovieSetting setting) { return s.movie.*setting > 0; };
    const int buttons = kMovieButtonsTop - (mov ? kMovieFormatBand : 0);
    std::vector<FormTextItem> texts = {{16, 84, "Video Parameters:"}, {272, 84, "Audio Parameters:"}};
    if (!mov) texts.push_back({16, kMovieFormatTop + 8, "Movie Format:"});
    std::vector<NamedControl<MovieExportControl>> controls = {
        {Okay, button("Okay", 'O', 140, buttons)},
        {Name, field("Export File Name", 'F', s.output, 80, 516, 44)},
        {Fps, field("Frames Per Second", 'P', format_text("%2d", s.movie.fps), 2, 232, 108)},
        {X, field("X Image Size", 'X', format_text("%3d", s.movie.x), 3, 232, 140)},
        {Y, field("Y Image Size", 'Y', format_text("%3d", s.movie.y), 3, 232, 172)},
        {Cancel, button("Cancel", 'C', 304, buttons)},
        {AudioDrive, field("Temp. Audio Drive", 'T', std::string(1, s.audio_drive), 1, 232, 250)},
        {Audio, check("Generate Audio", 'A', on(&MovieExportSettings::audio), 272, 104)},
        {Compression, picture("Compression", kCompressionImage, 'g', icons, 16, 204)},
        {CdRom, radio("CD-ROM Format", 'R', 5, on(&MovieExportSettings::cd_rom), 16, kMovieFormatTop + 28)},
        {HardDrive, radio("Hard Drive Format", 'H', 5, on(&MovieExportSettings::hard_drive), 272,
                          kMovieFormatTop + 28)}};
    // The sound choices take radio groups 2, 3 and 4, so the movie format must keep a group of its
    // own, 5.
    add_sound_choices(controls, FirstSound, s, 2, kSoundPlaces);
    // Both format items are in the list for either kind of movie. The limit passed with the
    // controls, CdRom for MOV and Count for AVI, decides whether they enter the form.
    return FormRecord{
        .text = format_text("%s File Export Utility  (EDL %03d)", mov ? "MOV" : "AVI", edl_number),
        .rect = {0, 0, 540, static_cast<int16_t>(kMovieFormHeight - (mov ? kMovieFormatBand : 0))},
        .controls = ui_controls_by_name<MovieExportControl>(std::move(controls), mov ? CdRom : Count),
        .text_items = std::move(texts)};
}

// The Generate Audio item is left enabled, as it is the one that brings the others back.
void show_movie_audio(FormRecord& form, bool audio) {
    using enum MovieExportControl;
    for (int i = 0; i < kSoundChoiceCount; ++i)
        enable_control(form, index_of(ui_name_after(FirstSound, i)), audio);
    enable(form, {AudioDrive}, audio);
}

}  // namespace

bool asm_movie_export_dialog(AssemblySettings& s, int edl_number, bool mov) {
    using enum MovieExportControl;
    // The help book, the icons and the shown form are undone in reverse order on every return, so
    // the form is gone before its picture set is freed.
    const ScopedValue<HelpBook> book = asm_help_book(mov ? AssemblyHelp::Mov : AssemblyHelp::Avi);
    const CaptureIcons icons;
    // CaptureIcons has already told the user about the failure, so this simply ends as a cancelled
    // dialog.
    if (!icons.loaded()) return false;
    FormRecord form = numbered_topics(movie_form(s, edl_number, mov, icons.set()), 1);
    auto& c = form.controls;
    limit_field(c[index_of(Fps)], {1, system_rate()}, "%2d");
    // Typing 0 in either size field gives the full picture size, while any other number below the
    // lower limit is raised to it.
    limit_field(c[index_of(X)], {32, kPictureWidth, true}, "%3d");
    limit_field(c[index_of(Y)], {30, kPictureHeight, true}, "%3d");
    drive_field(c[index_of(AudioDrive)], s.audio_drive);
    c[index_of(Audio)].callback = [&form](ControlRecord& control) {
        show_movie_audio(form, control.is_on());
        return HookResult::Handled;
    };
    c[index_of(Compression)].callback = [](ControlRecord&) {
        asm_compression_dialog_short(102, 46);
        return HookResult::Handled;
    };
    const ShownForm shown(form);
    // Called after the form is shown, so controls that change state also change on the screen.
    show_movie_audio(form, s.movie.audio > 0);
    if (run_until_named(form, index_of(Okay), index_of(Cancel), index_of(Name)) != index_of(Okay))
        return false;
    // The limits are applied again while reading, so the stored numbers are in range whether or
    // not a field's hook has run on its last text.
    s.movie.fps = static_cast<int16_t>(asm_limited_number(number_in(c[index_of(Fps)]), {1, system_rate()}));
    s.movie.x =
        static_cast<int16_t>(asm_limited_number(number_in(c[index_of(X)]), {32, kPictureWidth, true}));
    s.movie.y =
        static_cast<int16_t>(asm_limited_number(number_in(c[index_of(Y)]), {30, kPictureHeight, true}));
    keep_choices(s, form, kAudioChoice);
    keep_sound_choices(s, form, FirstSound);
    // The MOV form has no such controls, and looking them up would index past the end of its list.
    // Its movie settings keep the format chosen earlier for AVI.
    if (!mov) keep_choices(s, form, kFormatChoices);
    // Going through unsigned char keeps the letter's code from turning negative where char is
    // signed.
    s.movie.audio_drive = static_cast<int16_t>(static_cast<unsigned char>(s.audio_drive));
    // The form's movie settings are all gathered before the save. The lines after it copy them
    // into the general export fields, so they must follow the reads above.
    asm_save_settings(s);
    s.export_audio = s.movie.audio > 0;
    s.export_video = 1;
    take_sound_choices(s);
    s.recompress_every_frame = true;
    s.fps = s.movie.fps;
    s.x = s.movie.x;
    s.y = s.movie.y;
    // `mov` is tested first because cd_rom may still hold the choice of an earlier AVI export.
    s.export_kind = mov                  ? ExportKind::Mov
                    : s.movie.cd_rom > 0 ? ExportKind::AviCdRom
                                         : ExportKind::AviHardDrive;
    s.output = c[index_of(Name)].text();
    return true;
}

}  // namespace kestrel
