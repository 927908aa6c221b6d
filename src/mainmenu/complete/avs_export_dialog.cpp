// "AVS File Export Utility": the pictures and the sound of an exported AVS reel.
#include "mainmenu/complete/export_dialogs.h"

#include "base/text.h"
#include "mainmenu/complete/export_compression.h"
#include "mainmenu/complete/export_form.h"
#include "mainmenu/complete/help_books.h"
#include "media/system_block.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

using namespace export_form;

// Each name is the place of its control in form.controls, reached through index_of.
enum class AvsControl {
    Rate,
    Name,
    Fps,
    Compression,
    Every,
    Needed,
    X,
    Y,
    Okay,
    Cancel,
    AudioDrive,
    Audio,
    Mono,
    Stereo,
    Video,
    Count,
};

// The video box is on at 1 alone, so the dialog turns the stored 2 into 1 before it builds the
// form.
FormRecord avs_form(const AssemblySettings& s, int edl_number, int icons) {
    return FormRecord{
        .text = format_text("AVS File Export Utility   (EDL %03d)", edl_number),
        .rect = {0, 0, 540, 362},
        .controls = ui_controls_by_name<AvsControl>({
            {AvsControl::Rate, picture("Sampling Rate", kSamplingRateImage, 'R', icons, 272, 218)},
            {AvsControl::Name, field("Export File Name", 'F', s.output, 80, 516, 44)},
            {AvsControl::Fps, field("Frames Per Second", 'P', format_text("%2d", s.fps), 2, 232, 244)},
            {AvsControl::Compression, picture("Compression", kCompressionImage, 'g', icons, 16, 272)},
            {AvsControl::Every, radio("Recompress Every Frame", 'E', 2, s.recompress_every_frame, 16, 124)},
            {AvsControl::Needed, radio("Recompress as Needed", 'N', 2, !s.recompress_every_frame, 16, 150)},
            {AvsControl::X, field("X Image Size", 'X', format_text("%3d", s.x), 3, 232, 180)},
            {AvsControl::Y, field("Y Image Size", 'Y', format_text("%3d", s.y), 3, 232, 212)},
            {AvsControl::Okay, button("Okay", 'O', 140, 318)},
            {AvsControl::Cancel, button("Cancel", 'C', 304, 318)},
            {AvsControl::AudioDrive,
             field("Temp. Audio Drive", 'T', std::string(1, s.audio_drive), 1, 516, 184)},
            {AvsControl::Audio, check("Generate Audio", 'A', s.export_audio, 272, 96)},
            {AvsControl::Mono, radio("Mono", 'M', 3, s.export_mono, 272, 124)},
            {AvsControl::Stereo, radio("Stereo", 'S', 3, !s.export_mono, 272, 150)},
            {AvsControl::Video, check("Generate Video", 'V', s.export_video == 1, 16, 96)},
        }),
        .text_items = {{16, 80, "Video Parameters:"}, {272, 80, "Audio Parameters:"}}};
}

// Brings the marks and the enabled controls into line with the settings. It runs once before the
// form is up and again after each change of the two "Generate" boxes.
void show_avs_state(FormRecord& form, const AssemblySettings& s) {
    enable(form, {AvsControl::Rate, AvsControl::Mono, AvsControl::Stereo}, s.export_audio);
    enable(form,
           {AvsControl::Compression, AvsControl::Every, AvsControl::Needed, AvsControl::X, AvsControl::Y},
           s.export_video == 1);
    // The drive holds the sound while it waits for the pictures, so it matters only when both are
    // made.
    enable(form, {AvsControl::AudioDrive}, s.export_audio && s.export_video == 1);
    form.controls[index_of(AvsControl::Audio)].set(kControlOn, s.export_audio);
    form.controls[index_of(AvsControl::Video)].set(kControlOn, s.export_video == 1);
    // The first call comes before the form is on the screen, when there is nothing to redraw.
    if (form.shown) ui_form_draw(form);
}

// Gives the controls their actions. The callbacks hold references to the form and the settings, so
// both must stay where they are while the form runs. The rate, the image size and the two
// "Generate" choices change in the settings at once, and leaving by Cancel does not put them back.
void attach_avs(FormRecord& form, AssemblySettings& s) {
    auto& c = form.controls;
    c[index_of(AvsControl::Rate)].callback = [&s](ControlRecord&) {
        // Leaving the picker without a choice keeps the present rate.
        if (const std::optional<int> rate = asm_pick_sampling_rate(kCentred, kCentred))
            s.sample_rate_index = *rate;
        return HookResult::Handled;
    };
    c[index_of(AvsControl::Compression)].callback = [](ControlRecord&) {
        // This dialog saves its own values, so a later Cancel of the export form does not undo
        // them.
        asm_compression_dialog(101, 52);
        return HookResult::Handled;
    };
    // This limits the field's text; the number itself goes into the settings after Okay, under the
    // same limits.
    limit_field(c[index_of(AvsControl::Fps)], {1, system_rate()}, "%2d");
    // The size of UltraQV pictures is fixed.
    for (const auto& [index, limits] : {std::pair{AvsControl::X, NumberLimits{32, kPictureWidth, true}},
                                        std::pair{AvsControl::Y, NumberLimits{30, kPictureHeight, true}}}) {
        // Named copies, as clang before 16 cannot capture a structured binding.
        c[index_of(index)].callback = [&s, limits = limits, index = index](ControlRecord& control) {
            // Looked up at each call and not once at attaching, so that a change of the table
            // while the form is up counts at once.
            const bool ultra = system_block().compression.resolution_code[3] == kResolutionUltraQv;
            // The value to fall back on: under UltraQV, an X of 160 stays 160 whatever was typed.
            const int before = index == AvsControl::X ? s.x : s.y;
            const int value = ultra ? before : asm_limited_number(number_in(control), limits);
            if (ultra) beep();
            (index == AvsControl::X ? s.x : s.y) = value;
            // The text is written anew because the number kept may differ from the one typed.
            control.text() = format_text("%3d", value);
            ui_control_draw(control);
            return HookResult::Handled;
        };
    }
    drive_field(c[index_of(AvsControl::AudioDrive)], s.audio_drive);
    for (const AvsControl name : {AvsControl::Audio, AvsControl::Video}) {
        // The control must not flip its own mark: the callback changes the setting, and
        // show_avs_state then sets the mark from it.
        c[index_of(name)].set(kControlToggle, false);
        c[index_of(name)].callback = [&form, &s, name](ControlRecord&) {
            if (name == AvsControl::Audio) {
                // An export needs pictures or sound, so turning one off turns the other on. With
                // sound alone chosen, a click on "Generate Audio" leaves sound off and pictures
                // on.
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

}  // namespace

// Runs the form and returns true on Okay with the settings filled in. False stands both for
// leaving the form and for icons that did not load. Should the settings arrive with neither
// pictures nor sound, pictures are turned on, so the form opens with at least one of them.
bool asm_avs_export_dialog(AssemblySettings& s, int edl_number) {
    s.export_kind = ExportKind::Avs;
    s.sample_bits = 0;
    // The first value of the settings, 2, means pictures too; once set it is 0 or 1.
    s.export_video = s.export_video != 0 || !s.export_audio ? 1 : 0;
    // Declared ahead of the form so that it outlives it, as the picture buttons use its set.
    const CaptureIcons icons;
    if (!icons.loaded()) return false;
    const ScopedValue<HelpBook> book = asm_help_book(AssemblyHelp::Avs);
    FormRecord form = numbered_topics(avs_form(s, edl_number, icons.set()), 1);
    attach_avs(form, s);
    // The states are set before the form is shown, so that it first appears with the right
    // controls enabled.
    show_avs_state(form, s);
    const ShownForm shown(form);
    const int chosen = run_until_named(form, index_of(AvsControl::Okay), index_of(AvsControl::Cancel),
                                       index_of(AvsControl::Name), true);
    if (chosen != index_of(AvsControl::Okay)) return false;
    // The name, the frame rate and the two radio pairs are read from the form here, after Okay, so
    // Cancel leaves those settings as they were.
    s.output = form.controls[index_of(AvsControl::Name)].text();
    s.fps = asm_limited_number(number_in(form.controls[index_of(AvsControl::Fps)]), {1, system_rate()});
    s.recompress_every_frame = form.controls[index_of(AvsControl::Every)].is_on();
    s.export_mono = form.controls[index_of(AvsControl::Mono)].is_on();
    // Any size but the full picture overrides "Recompress as Needed"; one column less than
    // kPictureWidth is enough.
    if (s.x != kPictureWidth || s.y != kPictureHeight) s.recompress_every_frame = true;
    return true;
}

}  // namespace kestrel
