// The parts that the export dialogs are built from: their controls, the hooks of their number and drive
// fields, the loops that run them and the picture set that the AVS and movie forms show.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

#include "mainmenu/complete/export_dialogs.h"
#include "ui/forms/named_controls.h"
#include "ui/ui.h"

namespace kestrel::export_form {

constexpr int kMark = 20;
constexpr int kFieldHeight = 22;
constexpr int kNameLength = 40;

ControlRecord mark_item(ControlRecord control, int x, int y);
ControlRecord radio(std::string_view label, HotKey key, int group, bool on, int x, int y);
ControlRecord check(std::string_view label, HotKey key, bool on, int x, int y);
// A picture button of the capture panel's set, labelled at its right.
ControlRecord picture(std::string_view label, int image, HotKey key, int set, int x, int y);
ControlRecord button(std::string_view label, HotKey key, int x, int y, int width = 96);
// A field whose label stands to its left. What is typed stays inside it: a name takes at most as many
// characters as the field shows.
ControlRecord field(std::string_view label, HotKey key, std::string_view text, int length, int right, int y);

// F1 on a control opens the topic of its place in the form, from `first` on.
FormRecord numbered_topics(FormRecord form, int first);

void beep();
int number_in(const ControlRecord& control);
int system_rate();

// A number field that takes what is typed within its limits and shows it again.
void limit_field(ControlRecord& control, const NumberLimits& limits, const char* format);
// A drive field that refuses what is not a drive, with the bell.
void drive_field(ControlRecord& control, char& drive);

// Runs a form until one of the buttons that end it; kNoControl for Esc or a click outside.
int run_until(FormRecord& form, std::initializer_list<int> ends);
// The same, with a beep for a press on a control that is greyed out.
int run_until_beeping(FormRecord& form, std::initializer_list<int> ends);
// Whether the name in that field may be written; when not, the box says why and the form goes on.
bool name_accepted(const FormRecord& form, int name_control);
// Runs a form until Cancel or Esc, or Okay with an export name that may be written.
int run_until_named(FormRecord& form, int okay, int cancel, int name_control, bool beeping = false);

// On the screen too once the form is shown.
void enable_control(FormRecord& form, int index, bool on);
template <ControlName Name>
void enable(FormRecord& form, std::initializer_list<Name> controls, bool on) {
    for (const Name name : controls) enable_control(form, index_of(name), on);
}

// The sound choices of the movie and WAV forms, read into the settings.
void take_sound_choices(AssemblySettings& s);

// The setting of the movie settings that keeps one of their choices.
using MovieSetting = int16_t MovieExportSettings::*;

// A choice of the movie or WAV form, and the setting that keeps it.
template <ControlName Name>
struct KeptChoice {
    Name control;
    MovieSetting setting;
};

// Each choice's setting takes 1 when it is marked, else 0.
template <ControlName Name, std::size_t N>
void keep_choices(AssemblySettings& s, const FormRecord& form, const KeptChoice<Name> (&choices)[N]) {
    for (const KeptChoice<Name>& choice : choices)
        s.movie.*choice.setting = form.controls[index_of(choice.control)].is_on() ? 1 : 0;
}

// The sound choices that the movie and WAV forms share, in their order in both, each with the movie setting
// that keeps it. The channels, the sample size and the rate are a radio group each.
struct SoundChoice {
    const char* label;
    HotKey key;
    MovieSetting setting;
    int group;  // from the form's first group of them
};
constexpr SoundChoice kSoundChoices[] = {{"Mono", 'M', &MovieExportSettings::mono, 0},
                                         {"Stereo", 'S', &MovieExportSettings::stereo, 0},
                                         {"8 bit", '8', &MovieExportSettings::bits_8, 1},
                                         {"16 bit", '1', &MovieExportSettings::bits_16, 1},
                                         {"44100 Samples / Sec", '4', &MovieExportSettings::rate_44100, 2},
                                         {"11025 Samples / Sec", '5', &MovieExportSettings::rate_11025, 2},
                                         {"22050 Samples / Sec", '2', &MovieExportSettings::rate_22050, 2}};
constexpr int kSoundChoiceCount = static_cast<int>(std::size(kSoundChoices));
using SoundPlaces = std::array<UiPoint, kSoundChoiceCount>;

// Their radio items, marked as the settings are, from the name `first` on.
template <ControlName Name>
void add_sound_choices(std::vector<NamedControl<Name>>& controls, Name first, const AssemblySettings& s,
                       int first_group, const SoundPlaces& places) {
    for (int i = 0; i < kSoundChoiceCount; ++i) {
        const SoundChoice& choice = kSoundChoices[i];
        controls.push_back(
            {ui_name_after(first, i), radio(choice.label, choice.key, first_group + choice.group,
                                            s.movie.*choice.setting > 0, places[i].x, places[i].y)});
    }
}

// Their settings take their marks, from the control `first` on.
template <ControlName Name>
void keep_sound_choices(AssemblySettings& s, const FormRecord& form, Name first) {
    for (int i = 0; i < kSoundChoiceCount; ++i)
        s.movie.*kSoundChoices[i].setting = form.controls[index_of(ui_name_after(first, i))].is_on() ? 1 : 0;
}

// The pictures of the AVS and movie forms, from the capture panel's set.
constexpr const char* kCaptureIcons = "kscaptc.icn";
constexpr int kCompressionImage = 11;
constexpr int kSamplingRateImage = 12;

// That set, loaded while a form is up; the set that was current before is current again afterwards.
class CaptureIcons {
public:
    CaptureIcons();
    ~CaptureIcons();
    CaptureIcons(const CaptureIcons&) = delete;
    CaptureIcons& operator=(const CaptureIcons&) = delete;
    bool loaded() const { return set_ != kNoImageSet; }
    int set() const { return set_; }

private:
    int previous_;
    int set_;
};

}  // namespace kestrel::export_form
