/*
 * Builds and runs the dialogs that ask how an assembly is to be exported: the choice of file type,
 * then a form for AVS, movie or WAV settings, and a separate one for assembly parameters. Each
 * form is a list of controls addressed by position, so the enums, the builders and the code that
 * reads the form must agree on the order. The entry functions build a form from AssemblySettings,
 * attach callbacks, show it, run it until an ending button is pressed and then copy the controls
 * back. Some callbacks write to the settings at once, while the remaining values are taken only at
 * Okay. The movie choices in s.movie also supply the sound of a WAV file.
 */
#include "mainmenu/complete/export_dialogs.h"

#include <algorithm>

#include "base/text.h"
#include "mainmenu/complete/export_compression.h"
#include "mainmenu/complete/export_name.h"
#include "mainmenu/complete/export_presets.h"
#include "mainmenu/complete/help_books.h"
#include "mainmenu/services.h"
#include "media/system_block.h"
#include "platform/dos/path.h"
#include "platform/machine/speaker.h"
#include "ui/scoped_value.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kMark = 20;
constexpr int kFieldHeight = 22;
constexpr int kNameLength = 40;

ControlRecord placed(const ControlRecord& control, int x, int y, int width, int height) {
    return control.at(UiRect::sized({static_cast<int16_t>(x), static_cast<int16_t>(y)}, width, height));
}

// A press on a mark must leave the form up, so the flag that ends the dialog is taken off every
// radio and check item here.
ControlRecord mark_item(ControlRecord control, int x, int y) {
    return placed(control.without(kControlEndsDialog), x, y, kMark, kMark);
}

ControlRecord radio(std::string_view label, HotKey key, int group, bool on, int x, int y) {
    return mark_item(ui_radio_item(label, key, on).in_group(group), x, y);
}

ControlRecord check(std::string_view label, HotKey key, bool on, int x, int y) {
    return mark_item(ui_check_item(label, key, on), x, y);
}

// A picture button of the capture panel's set, labelled at its right.
ControlRecord picture(std::string_view label, int image, HotKey key, int set, int x, int y) {
    ControlRecord control = ui_icon(image, key, set);
    control.label = std::string(label);
    return placed(control, x, y, control.rect.width(), control.rect.height());
}

ControlRecord button(std::string_view label, HotKey key, int x, int y, int width = 96) {
    return placed(ui_button(label, key), x, y, width, 28);
}

// A field whose label stands to its left. What is typed stays inside it: a name takes at most as many
// characters as the field shows.
ControlRecord field(std::string_view label, HotKey key, std::string_view text, int length, int right, int y) {
    // The caller's length is capped: 80 asked for a file name becomes 40 shown, which gives a
    // width of 8 * 40 + 12 = 332. With the right edge at 516 the field then starts at x = 184.
    const int shown = std::min(length, kNameLength);
    const int width = 8 * shown + 12;
    return placed(ui_text_field(label, text, shown).key(key), right - width, y, width, kFieldHeight);
}

// F1 on a control opens the topic of its place in the form, from `first` on.
FormRecord numbered_topics(FormRecord form, int first) {
    // Every control gets a topic, replacing one it may have had. A control inserted in the middle
    // of a form therefore shifts the topics of those after it as well as their positions.
    for (std::size_t i = 0; i < form.controls.size(); ++i)
        form.controls[i] = form.controls[i].help(first + static_cast<int>(i));
    return form;
}

void beep() {
    ui_window_write_char('\a');
}

int number_in(const ControlRecord& control) {
    return leading_int(trim(control.text()));
}

int system_rate() {
    return system_block().frame_rate();
}

// A number field that takes what is typed within its limits and shows it again.
void limit_field(ControlRecord& control, const NumberLimits& limits, const char* format) {
    // The limits are copied, but the format is kept as a bare pointer, so it must outlive the
    // control; the callers pass string literals. Nothing is stored in the settings here: the
    // dialogs read the field again at Okay.
    control.callback = [limits, format](ControlRecord& c) {
        c.text() = format_text(format, asm_limited_number(number_in(c), limits));
        ui_control_draw(c);
        return HookResult::Handled;
    };
}

// A drive field that refuses what is not a drive, with the bell.
void drive_field(ControlRecord& control, char& drive) {
    // The drive is held by reference and written as soon as a letter is accepted, without waiting
    // for Okay. It must outlive the form.
    control.callback = [&drive](ControlRecord& c) {
        // An empty field counts as a blank, which sorts below 'A' and so is refused like any other
        // character that is no drive.
        const char typed = c.text().empty() ? ' ' : c.text()[0];
        if (const std::optional<char> accepted =
                asm_accepted_drive(typed, system_block().last_drive_letter()))
            drive = *accepted;
        else
            beep();
        // The field shows the drive in force either way, so a refused letter is replaced by the
        // one that stood before.
        c.text() = std::string(1, drive);
        ui_control_draw(c);
        return HookResult::Handled;
    };
}

// The rates are tested in turn, and 22050 is what remains: it is the answer both when its own mark
// is on and when no rate is marked.
int sample_rate_choice(const AssemblySettings& s) {
    if (s.movie[kMovie44100] > 0) return kRate44100;
    return s.movie[kMovie11025] > 0 ? kRate11025 : kRate22050;
}

// Runs a form until one of the buttons that end it; kNoControl for Esc or a click outside.
int run_until(FormRecord& form, std::initializer_list<int> ends) {
    // Another control may end a run of the form as well; the loop then starts the same form again,
    // with what was typed and marked still in it.
    while (true) {
        const int chosen = ui_form_run_dialog(form);
        if (chosen == kNoControl || std::find(ends.begin(), ends.end(), chosen) != ends.end()) return chosen;
    }
}

// The same, with a beep for a press on a control that is greyed out.
int run_until_beeping(FormRecord& form, std::initializer_list<int> ends) {
    // The earlier hook is copied before it is replaced, since the new one hands on to it what it
    // does not use. ScopedValue puts it back when the form has ended.
    const EventHook outer = ui_loop_settings().event_hook;
    const ScopedValue beeping(ui_loop_settings().event_hook, EventHook([&form, outer](ControlRecord* under) {
                                  // The form is captured by reference, so each event is tested
                                  // against the controls as they are greyed at that moment,
                                  // including changes made by the form's own callbacks.
                                  const bool on_greyed = std::any_of(
                                      form.controls.begin(), form.controls.end(), [](const ControlRecord& c) {
                                          return !c.enabled() && c.rect.contains(ui_pointer_pos());
                                      });
                                  // A beep needs three things together: no control reported under
                                  // the pointer, a press as the last event, and the pointer inside
                                  // the rectangle of a greyed control.
                                  if (!under && ui_event_last().is_press() && on_greyed) {
                                      sys_beep();
                                      return HookResult::Handled;
                                  }
                                  return outer ? outer(under) : HookResult::Pass;
                              }));
    return run_until(form, ends);
}

// Whether the name in that field may be written; when not, the box says why and the form goes on.
bool name_accepted(const FormRecord& form, int name_control) {
    const std::optional<ResultBox> refusal = asm_export_name_refusal(form.controls[name_control].text());
    if (refusal) ui_message_box(refusal->heading, refusal->text);
    return !refusal;
}

// Runs a form until Cancel or Esc, or Okay with an export name that may be written.
int run_until_named(FormRecord& form, int okay, int cancel, int name_control, bool beeping = false) {
    // A refused name runs the same form again, so the user can correct what was typed. Cancel and
    // Esc return at once without the name being tested.
    while (true) {
        const int chosen =
            beeping ? run_until_beeping(form, {okay, cancel}) : run_until(form, {okay, cancel});
        if (chosen != okay || name_accepted(form, name_control)) return chosen;
    }
}

// ---- Select Export File Type ----

enum TypeControl : int {
    // These are positions in the controls of type_form: the types take 2 to 7, the name 8 and
    // Advanced Options 9. The six hidden text areas follow from 10 on and are reached as kAdvanced
    // + 1 + i.
    kTypeOkay,
    kTypeCancel,
    kTypeFirst,
    kTypeLast = kTypeFirst + 5,
    kTypeName,
    kAdvanced
};

constexpr const char* kTypeLabels[] = {"High Res / UltraQV AVS (Approx. 600 KB/sec)",
                                       "Medium Res AVS (Approx. 300 KB/sec)",
                                       "Low Res AVS (Approx. 120 KB/sec)",
                                       "Video for Windows (AVI File)",
                                       "QuickTime (MOV File)",
                                       "WAV File (Audio Only)"};
constexpr HotKey kTypeKeys[] = {'H', 'M', 'L', 'V', 'Q', 'W'};

FormRecord type_form(const AssemblySettings& s) {
    std::vector<ControlRecord> controls = {button("Okay", 'O', 24, 262), button("Cancel", 'C', 380, 262)};
    for (int i = 0; i < 6; ++i) {
        // Export types count from 1 and the controls from 0, hence i + 1. The toggle flag is
        // removed because the press callback changes s.export_type and show_type then sets all six
        // marks from it.
        controls.push_back(mark_item(ui_radio_item(kTypeLabels[i], kTypeKeys[i], s.export_type == i + 1)
                                         .in_group(1)
                                         .without(kControlToggle),
                                     24, 44 + 28 * i)
                               .help(kTypeFirst + i));
    }
    controls.push_back(field("Export File Name", 'F', s.output, 80, 476, 220).help(kTypeName));
    controls.push_back(button("Advanced Options", 'A', 166, 262, 176).help(kAdvanced));
    // A press on a type's text chooses it too.
    for (int i = 0; i < 6; ++i) {
        // Eight pixels a character and eight to spare: "WAV File (Audio Only)" has 21 characters
        // and gets 8 * 21 + 8 = 176. The area starts at 48, four pixels right of the mark, which
        // covers 24 to 44.
        const int width = 8 * static_cast<int>(std::string_view(kTypeLabels[i]).size()) + 8;
        controls.push_back(
            ui_hidden_control({}, UiRect::sized({48, static_cast<int16_t>(44 + 28 * i)}, width, kMark))
                .help(kTypeFirst + i));
    }
    // Topics in this form equal the control positions, 0 to 9, and a type's text shares the topic
    // of its mark. That is why the forms numbered by numbered_topics do not include this one.
    controls[kTypeOkay] = controls[kTypeOkay].help(kTypeOkay);
    controls[kTypeCancel] = controls[kTypeCancel].help(kTypeCancel);
    return FormRecord{
        .text = "Select Export File Type", .rect = {0, 0, 500, 308}, .controls = std::move(controls)};
}

// All six marks are derived from the one number, so at most one can be on, and none is when no
// type is chosen.
void show_type(FormRecord& form, const AssemblySettings& s) {
    for (int i = 0; i < 6; ++i) form.controls[kTypeFirst + i].set(kControlOn, s.export_type == i + 1);
    ui_form_draw(form);
}

// The settings that the chosen type asks for.
void take_sound_choices(AssemblySettings& s);

// The settings that the chosen type asks for. A WAV file takes the sound of the WAV form's last choices.
void take_type(AssemblySettings& s) {
    // Presets serve every type but WAV, whose sound comes from s.movie instead. Both Okay and
    // Advanced Options pass through here, so an advanced form opens with the values of the chosen
    // type.
    if (s.export_type != kExportWav) return asm_apply_export_preset(s);
    s.export_kind = ExportKind::Wav;
    take_sound_choices(s);
}

// Reached from Advanced Options when no type is marked. The extension goes on s.output, which the
// caller has just filled from the name field, and s.export_type stays as it is.
ExportNext specify_type(AssemblySettings& s) {
    const std::optional<int> chosen =
        menu_choice_dialog({.text = "Specify Export File Type",
                            .buttons = {ui_button(".AVS", 'S'), ui_button(".AVI", 'A'),
                                        ui_button(".MOV", 'M'), ui_button(".WAV", 'W')}});
    if (!chosen) return ExportNext::Cancelled;
    // The extensions here, the results below and the buttons above are matched by position, so a
    // new kind of file must be entered at the same place in all three.
    constexpr std::string_view kExtensions[] = {"AVS", "AVI", "MOV", "WAV"};
    asm_set_extension(s.output, kExtensions[*chosen]);
    // Only choices 1 and 2, AVI and MOV, send the movie block before their dialog opens.
    if (*chosen == 1 || *chosen == 2) asm_send_export_block(asm_movie_block());
    constexpr ExportNext kNext[] = {ExportNext::AvsDialog, ExportNext::AviDialog, ExportNext::MovDialog,
                                    ExportNext::WavDialog};
    return kNext[*chosen];
}

// Relies on the AVS types having the lowest numbers. Anything that is neither AVS, AVI nor MOV
// goes to the WAV dialog, so the caller deals with kNoExport first.
ExportNext advanced_after_type(int export_type) {
    if (export_type <= kLowAvs) return ExportNext::AvsDialog;
    if (export_type == kExportAvi) return ExportNext::AviDialog;
    return export_type == kExportMov ? ExportNext::MovDialog : ExportNext::WavDialog;
}

// ---- AVS File Export Utility ----

// The pictures of the AVS and movie forms, from the capture panel's set.
constexpr const char* kCaptureIcons = "kscaptc.icn";
constexpr int kCompressionImage = 11;
constexpr int kSamplingRateImage = 12;

// That set, loaded while a form is up; the set that was current before is current again afterwards.
class CaptureIcons {
public:
    CaptureIcons() : previous_(ui_iss_current()), set_(ui_iss_load(dos_support_path(kCaptureIcons))) {
        // A failed load is reported here but does not stop construction; the dialogs test loaded()
        // and return false before they build a form.
        if (!loaded()) ui_message_box("Error: Icons not loaded.", dos_support_path(kCaptureIcons));
    }
    ~CaptureIcons() {
        // Only a set that was really loaded is freed. The earlier set is selected last, and only
        // if there was one.
        if (set_ != kNoImageSet) ui_iss_free(set_);
        if (previous_ != kNoImageSet) ui_iss_select(previous_);
    }
    // Two copies would both free the same set.
    CaptureIcons(const CaptureIcons&) = delete;
    CaptureIcons& operator=(const CaptureIcons&) = delete;
    bool loaded() const { return set_ != kNoImageSet; }
    int set() const { return set_; }

private:
    // Must stay declared before set_: members are initialised in this order, and the current set
    // has to be noted before the load can change it.
    int previous_;
    int set_;
};

// The order is that of the list in avs_form, and the help topic is the position plus one: kAvsName
// is control 1 and topic 2. A change to either list must be made in both.
enum AvsControl : int {
    kAvsRate,
    kAvsName,
    kAvsFps,
    kAvsCompression,
    kAvsEvery,
    kAvsNeeded,
    kAvsX,
    kAvsY,
    kAvsOkay,
    kAvsCancel,
    kAvsAudioDrive,
    kAvsAudio,
    kAvsMono,
    kAvsStereo,
    kAvsVideo,
};

FormRecord avs_form(const AssemblySettings& s, int edl_number, int icons) {
    return FormRecord{
        .text = format_text("AVS File Export Utility   (EDL %03d)", edl_number),
        .rect = {0, 0, 540, 362},
        .controls = {picture("Sampling Rate", kSamplingRateImage, 'R', icons, 272, 218),
                     field("Export File Name", 'F', s.output, 80, 516, 44),
                     field("Frames Per Second", 'P', format_text("%2d", s.fps), 2, 232, 244),
                     picture("Compression", kCompressionImage, 'g', icons, 16, 272),
                     radio("Recompress Every Frame", 'E', 2, s.recompress_every_frame, 16, 124),
                     radio("Recompress as Needed", 'N', 2, !s.recompress_every_frame, 16, 150),
                     field("X Image Size", 'X', format_text("%3d", s.x), 3, 232, 180),
                     field("Y Image Size", 'Y', format_text("%3d", s.y), 3, 232, 212),
                     button("Okay", 'O', 140, 318), button("Cancel", 'C', 304, 318),
                     field("Temp. Audio Drive", 'T', std::string(1, s.audio_drive), 1, 516, 184),
                     check("Generate Audio", 'A', s.export_audio, 272, 96),
                     radio("Mono", 'M', 3, s.export_mono, 272, 124),
                     radio("Stereo", 'S', 3, !s.export_mono, 272, 150),
                     check("Generate Video", 'V', s.export_video == 1, 16, 96)},
        .text_items = {{16, 80, "Video Parameters:"}, {272, 80, "Audio Parameters:"}}};
}

// On the screen too once the form is shown.
void enable(FormRecord& form, std::initializer_list<int> controls, bool on) {
    for (int index : controls) {
        ControlRecord& control = form.controls[index];
        // The call for a shown form flips the state rather than setting it, so a control already
        // in the wanted state must be skipped or it would end up in the opposite one.
        if (control.enabled() == on) continue;
        if (form.shown)
            ui_control_toggle_enabled(control);
        else
            control.set(kControlEnabled, on);
    }
}

// Brings greying and marks into line with the settings, and works both before the form is shown
// and after. Frames Per Second is in none of the lists and so keeps its state.
void show_avs_state(FormRecord& form, const AssemblySettings& s) {
    enable(form, {kAvsRate, kAvsMono, kAvsStereo}, s.export_audio);
    enable(form, {kAvsCompression, kAvsEvery, kAvsNeeded, kAvsX, kAvsY}, s.export_video == 1);
    // The temporary drive is open only when sound and pictures are both exported; with just one of
    // them it is greyed.
    enable(form, {kAvsAudioDrive}, s.export_audio && s.export_video == 1);
    form.controls[kAvsAudio].set(kControlOn, s.export_audio);
    form.controls[kAvsVideo].set(kControlOn, s.export_video == 1);
    if (form.shown) ui_form_draw(form);
}

// The callbacks keep references to the form and the settings, so both must stay in place until the
// form has ended.
void attach_avs(FormRecord& form, AssemblySettings& s) {
    auto& c = form.controls;
    // Leaving the list without a pick returns no value and keeps the earlier rate.
    c[kAvsRate].callback = [&s](ControlRecord&) {
        if (const std::optional<int> rate = asm_pick_sampling_rate(kCentred, kCentred))
            s.sample_rate_index = *rate;
        return HookResult::Handled;
    };
    c[kAvsCompression].callback = [](ControlRecord&) {
        asm_compression_dialog(101, 52);
        return HookResult::Handled;
    };
    limit_field(c[kAvsFps], {1, system_rate()}, "%2d");
    // The size of UltraQV pictures is fixed.
    for (const auto& [index, limits] : {std::pair{kAvsX, NumberLimits{32, kPictureWidth, true}},
                                        std::pair{kAvsY, NumberLimits{30, kPictureHeight, true}}}) {
        // Named copies, as clang before 16 cannot capture a structured binding.
        c[index].callback = [&s, limits = limits, index = index](ControlRecord& control) {
            // Asked at each press rather than once, since the Compression button on this same form
            // can change the resolution in between.
            const bool ultra = system_block().compression.resolution_code[3] == kResolutionUltraQv;
            const int before = index == kAvsX ? s.x : s.y;
            // For UltraQV the typed number is dropped and the earlier size shown again, with a
            // beep. Otherwise the limits apply: for X, 10 becomes 32 and 0 becomes the full
            // picture width.
            const int value = ultra ? before : asm_limited_number(number_in(control), limits);
            if (ultra) beep();
            (index == kAvsX ? s.x : s.y) = value;
            control.text() = format_text("%3d", value);
            ui_control_draw(control);
            return HookResult::Handled;
        };
    }
    drive_field(c[kAvsAudioDrive], s.audio_drive);
    for (const int index : {kAvsAudio, kAvsVideo}) {
        // The callback changes the setting and show_avs_state then sets the mark from it. If the
        // control also toggled itself, two places would decide the same mark.
        c[index].set(kControlToggle, false);
        c[index].callback = [&form, &s, index](ControlRecord&) {
            // At least one of sound and pictures stays on: switching one off switches the other
            // on. With pictures only, a press on Generate Video gives export_video 0 and
            // export_audio true.
            if (index == kAvsAudio) {
                s.export_audio = !s.export_audio;
                if (!s.export_audio) s.export_video = 1;
            } else {
                s.export_video = s.export_video == 1 ? 0 : 1;
                if (s.export_video == 0) s.export_audio = true;
            }
            show_avs_state(form, s);
            return HookResult::Handled;
        };
    }
}

// ---- Movie and WAV File Export Utility ----

void toggle_of_group(AssemblySettings& s, const FormRecord& form, std::initializer_list<int> indices) {
    // Works only for the movie form, where a control's position is also its index in s.movie. The
    // WAV form has an order of its own and needs a table instead.
    for (int index : indices) s.movie[index] = form.controls[index].is_on() ? 1 : 0;
}

// The AVI form has a band for the kind of movie above its buttons; the MOV form, which has no such choice, is
// that much shorter.
constexpr int kMovieFormatBand = 72;
constexpr int kMovieFormatTop = 284;
// This gives 284 + 72 + 8 = 364 for the AVI buttons and a form height of 408. The MOV form takes
// 72 off both, which puts its buttons at 292 and its height at 336.
constexpr int kMovieButtonsTop = kMovieFormatTop + kMovieFormatBand + 8;
constexpr int kMovieFormHeight = kMovieButtonsTop + 44;

FormRecord movie_form(const AssemblySettings& s, int edl_number, bool mov, int icons) {
    const auto on = [&s](int index) { return s.movie[index] > 0; };
    const int buttons = kMovieButtonsTop - (mov ? kMovieFormatBand : 0);
    // The order here is fixed twice over: the kMovie constants serve both as positions in this
    // list and as indices of s.movie.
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
    // The two format marks come last, so that leaving them out for MOV does not move any other
    // control.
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

// The drive goes with the sound alone here, unlike in the AVS form, because a movie export always
// has pictures.
void show_movie_audio(FormRecord& form, bool audio) {
    enable(form,
           {kMovieMono, kMovieStereo, kMovie8Bit, kMovie16Bit, kMovie44100, kMovie11025, kMovie22050,
            kMovieAudioDrive},
           audio);
}

// The sound choices of the movie and WAV forms, read into the settings.
void take_sound_choices(AssemblySettings& s) {
    // Reads s.movie and not the form, so the marks must have been copied there first. With nothing
    // marked the result is stereo, 22050 and 8 bit.
    s.export_mono = s.movie[kMovieMono] > 0;
    s.sample_rate_index = sample_rate_choice(s);
    s.sample_bits = s.movie[kMovie16Bit] > 0 ? 16 : 8;
}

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

// ---- Assembly Parameters ----

enum ParameterControl : int {
    // Positions in parameters_form. With topics counted from 10, kMixing has topic 10 and
    // kVideoConfig topic 17.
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

CaptureLook::CaptureLook() {
    ui_load_look("KSCAPTC.ATT");
}

// Loads a fixed look and not a remembered one, so of two nested objects the inner one would
// already end the capture look for the outer.
CaptureLook::~CaptureLook() {
    ui_load_look("KSC.ATT");
}

// Zero is tested before clamping, as it would otherwise become the low limit. With limits 30 to
// 200 and zero_is_high set, 0 gives 200, 5 gives 30 and 300 gives 200. The low limit must not
// exceed the high one.
int asm_limited_number(int typed, const NumberLimits& limits) {
    if (typed == 0 && limits.zero_is_high) return limits.high;
    return std::clamp(typed, limits.low, limits.high);
}

// Drive A is refused along with everything below it, and the last drive is included. With 'D' as
// the last drive, 'b' gives 'B' and 'D' is accepted, while 'A' and 'E' give no value.
std::optional<char> asm_accepted_drive(char typed, char last_drive) {
    const char letter = to_upper(typed);
    if (letter <= 'A' || letter > to_upper(last_drive)) return std::nullopt;
    return letter;
}

// The result is the number of the picked line, which the AVS form stores as sample_rate_index. The
// lines must therefore stay in the order of the kRate constants, which sample_rate_choice puts
// into the same field.
std::optional<int> asm_pick_sampling_rate(int x, int y) {
    const std::vector<std::string> rates = {
        "44100 Hz (176400 bps)", "33075 Hz (132300 bps) AVK Rate", "31129 Hz (124516 bps) AVK/AVSS Rate",
        "22050 Hz (88200 bps)",  "11025 Hz (44100 bps)",           "8268 Hz (33072 bps) AVK Rate"};
    return ui_list_pick({.title = "Sampling Rate", .lines = 7, .width = 38, .x = x, .y = y}, rates,
                        kRate31129);
}

ExportNext asm_export_type_dialog(AssemblySettings& s) {
    // For AVI, MOV and WAV the name opens with the extension of its type; for lower type numbers
    // it is shown as it was last stored.
    if (s.export_type >= kExportAvi) asm_set_extension(s.output, asm_type_extension(s.export_type));
    FormRecord form = type_form(s);
    for (int i = 0; i < 6; ++i) {
        const ControlCallback choose = [&form, &s, i](ControlRecord&) {
            // A second press on the chosen type clears it, which is how a user gets back to having
            // no type and so to the list of file kinds under Advanced Options.
            s.export_type = s.export_type == i + 1 ? kNoExport : i + 1;
            // The extension is changed in the field itself, so a name typed but not yet taken into
            // s.output is kept.
            std::string& name = form.controls[kTypeName].text();
            asm_set_extension(name, asm_type_extension(s.export_type));
            show_type(form, s);
            return HookResult::Handled;
        };
        form.controls[kTypeFirst + i].callback = choose;
        // The text beside a mark shares its callback: for the second type these are controls 3 and
        // 11. It must not end the dialog either, so that flag is cleared below.
        form.controls[kAdvanced + 1 + i].callback = choose;
        form.controls[kAdvanced + 1 + i].set(kControlEndsDialog, false);
    }
    const ShownForm shown(form);
    while (true) {
        const int chosen = run_until(form, {kTypeOkay, kTypeCancel, kAdvanced});
        if (chosen != kTypeOkay && chosen != kAdvanced) return ExportNext::Cancelled;
        s.output = form.controls[kTypeName].text();
        // Advanced Options goes on without testing the name, since the AVS, movie and WAV dialogs
        // each test it at their own Okay.
        if (chosen == kAdvanced) {
            if (s.export_type == kNoExport) return specify_type(s);
            take_type(s);
            return advanced_after_type(s.export_type);
        }
        if (s.export_type != kNoExport) {
            // The type is applied only after the name is accepted, so a refusal goes back to the
            // form with no preset taken.
            if (!name_accepted(form, kTypeName)) continue;
            take_type(s);
            return ExportNext::AssembleNow;
        }
        ui_message_box("Incomplete Parameters", "You Must Select a File Type\nOr Click on Advanced Options");
        show_type(form, s);
    }
}

bool asm_avs_export_dialog(AssemblySettings& s, int edl_number) {
    s.export_kind = ExportKind::Avs;
    // The AVS form offers no choice of 8 or 16 bits, so no sample size is set.
    s.sample_bits = 0;
    // The first value of the settings, 2, means pictures too; once set it is 0 or 1.
    s.export_video = s.export_video != 0 || !s.export_audio ? 1 : 0;
    // Loaded before the form is built, because the picture buttons need the set's number. Being
    // declared first it is also destroyed last, after the form that draws from it.
    const CaptureIcons icons;
    if (!icons.loaded()) return false;
    const ScopedValue<HelpBook> book = asm_help_book(AssemblyHelp::Avs);
    FormRecord form = numbered_topics(avs_form(s, edl_number, icons.set()), 1);
    attach_avs(form, s);
    show_avs_state(form, s);
    const ShownForm shown(form);
    // Okay takes the values below. The image size, the drive, the sampling rate and the two
    // Generate marks are already in the settings through their callbacks.
    if (run_until_named(form, kAvsOkay, kAvsCancel, kAvsName, true) != kAvsOkay) return false;
    s.output = form.controls[kAvsName].text();
    // Limited once more, so the rate is within range even if the field's own callback has not run
    // since the last typing.
    s.fps = asm_limited_number(number_in(form.controls[kAvsFps]), {1, system_rate()});
    s.recompress_every_frame = form.controls[kAvsEvery].is_on();
    s.export_mono = form.controls[kAvsMono].is_on();
    // Any size but the full picture overrides the radio mark, so this has to come after the mark
    // is read.
    if (s.x != kPictureWidth || s.y != kPictureHeight) s.recompress_every_frame = true;
    return true;
}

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
    // This check item keeps its own toggle, unlike those of the AVS form: the callback only greys
    // the sound controls, and the setting is read at Okay.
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
    // Returning here leaves s.movie as it was, because it is written only below.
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
    // The MOV form ends with control 15, so reading the two format marks there would run past its
    // list.
    if (!mov) toggle_of_group(s, form, {kMovieCdRom, kMovieHardDrive});
    // The step through unsigned char keeps the stored number from turning negative where plain
    // char is signed; drive 'D' is stored as 68.
    s.movie[kMovieAudioDrive] = static_cast<int16_t>(static_cast<unsigned char>(s.audio_drive));
    // Saved once s.movie is complete. The fields set below are derived from it, apart from the
    // name and those fixed for every movie.
    asm_save_settings(s);
    s.export_audio = s.movie[kMovieAudio] > 0;
    s.export_video = 1;
    take_sound_choices(s);
    s.recompress_every_frame = true;
    s.fps = s.movie[kMovieFps];
    s.x = s.movie[kMovieX];
    s.y = s.movie[kMovieY];
    // Without the CD-ROM mark an AVI counts as the hard drive kind, also when neither format is
    // marked.
    s.export_kind = mov                        ? ExportKind::Mov
                    : s.movie[kMovieCdRom] > 0 ? ExportKind::AviCdRom
                                               : ExportKind::AviHardDrive;
    s.output = c[kMovieName].text();
    return true;
}

bool asm_wav_export_dialog(AssemblySettings& s) {
    s.export_kind = ExportKind::Wav;
    const ScopedValue<HelpBook> book = asm_help_book(AssemblyHelp::Wav);
    // A WAV file is sound whatever the movie form last asked, so its choices are always open.
    FormRecord form = numbered_topics(wav_form(s), 1);
    const ShownForm shown(form);
    if (run_until_named(form, kWavOkay, kWavCancel, kWavName) != kWavOkay) return false;
    // Pairs each control of this form with its place in s.movie, since the two are numbered
    // differently: Mono is control 2 here and kMovieMono there.
    const std::pair<int, int> choices[] = {
        {kWavMono, kMovieMono},   {kWavStereo, kMovieStereo}, {kWav8, kMovie8Bit},     {kWav16, kMovie16Bit},
        {kWav44100, kMovie44100}, {kWav11025, kMovie11025},   {kWav22050, kMovie22050}};
    // The choices go into s.movie, so the next movie form opens with them too. This must come
    // before take_sound_choices, which reads them from there.
    for (const auto& [control, value] : choices) s.movie[value] = form.controls[control].is_on() ? 1 : 0;
    asm_save_settings(s);
    s.export_audio = true;
    s.export_video = 0;
    take_sound_choices(s);
    // The form has no frame rate field, so the system's rate is used.
    s.fps = system_rate();
    s.output = form.controls[kWavName].text();
    return true;
}

bool asm_assembly_parameters_dialog(AssemblySettings& s) {
    FormRecord form = numbered_topics(parameters_form(s), kParameterTopics);
    form.controls[kVideoConfig].callback = [](ControlRecord&) {
        // Lives only as long as the callback, so the capture look covers the compression dialog
        // and is gone when the parameters form goes on.
        const CaptureLook look;
        asm_compression_dialog(101, 52);
        return HookResult::Handled;
    };
    const ShownForm shown(form);
    // No callback of this form writes to s, so Cancel or Esc leaves the assembly settings as they
    // were.
    if (run_until(form, {kParamOkay, kParamCancel}) != kParamOkay) return false;
    s.mixing = form.controls[kMixing].is_on();
    // Mono and Stereo share a group, so reading one mark is enough; the same holds for the two
    // recompression marks.
    s.stereo_for_editing = form.controls[kStereo].is_on();
    s.recompress_every_frame = form.controls[kEvery].is_on();
    return true;
}

}  // namespace kestrel
