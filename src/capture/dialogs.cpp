/*
 * Builds and runs the capture program's dialogs. Each one fills a FormRecord whose controls are
 * indexed by an enum, hangs callbacks on them, shows the form through a scoped ShownForm and runs
 * it until a closing choice. The compression dialog edits a local copy that counts only on Save,
 * while the configuration and digitiser dialogs act on the picture at once, and the former puts
 * the old setup back on Cancel. Dialogs with text fields also publish their form through
 * cap_typing_form, where cap_field_help finds it.
 */
#include "capture/dialogs.h"

#include <algorithm>

#include "base/text.h"
#include "capture/capture_program.h"
#include "capture/input_settings.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"
#include "platform/machine/speaker.h"
#include "platform/machine/state.h"
#include "ui/forms/named_controls.h"
#include "ui/scoped_value.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// The value is part of the help file's name, so kConfigBook opens capthlp3.hlp. Renumbering an
// entry points its dialog at another book.
enum HelpBookNumber { kPanelBook = 1, kDigitiserBook = 2, kConfigBook = 3, kCompressionBook = 4 };

// The caller holds the result in a named local for as long as its dialog runs; a discarded result
// would end the scope before the form is shown.
ScopedValue<HelpBook> help_book(HelpBookNumber number) {
    return ScopedValue<HelpBook>(ui_help_book(), HelpBook{format_text("capthlp%d.hlp", number), 1});
}

// A dialog's book has one topic, which F1 opens from any of its controls.
void point_help_at_topic(FormRecord& form) {
    for (ControlRecord& control : form.controls) control.user_value = 1;
}

void rewrite_ini(const std::vector<IniSetting>& settings) {
    // Lives to the end of the function, so the notice stays up while the file is rewritten.
    const BusyBox busy("Saving Parameters");
    cap_ini_rewrite(settings, kCaptureIniLinePiece);
}

int number_of(const ControlRecord& control) {
    return leading_int(control.text());
}

// The window's text output makes no sound of a BEL, so the speaker is sounded itself.
void beep() {
    sys_beep();
}

constexpr int kMark = 20;  // a radio or check item's square; its label follows it
constexpr int kFieldHeight = 22;

// ---- Video Compression Parameters ----

enum class CompressionControl {
    // A control's place here is its index in form.controls and also the number that
    // ui_form_run_dialog returns for it, which is why the dialog can compare a result with
    // index_of(Save).
    Medium,
    Low,
    References,
    IntraQuant,
    InterQuant,
    Cancel,
    Save,
    High,
    UltraQv,
    SizeLimit,
    Count,
};

// Entry i goes with entry i of the choices array in cap_compression_dialog, which gives each radio
// item its resolution. The two lists must keep the same order.
constexpr std::array<Resolution, 4> kChoiceResolutions = {Resolution::Medium, Resolution::Low,
                                                          Resolution::High, Resolution::UltraQv};

// Only the radio items take their state from the settings here. The four fields start blank, and
// show_compression_fields must run before the form is shown to fill them and give them callbacks.
FormRecord compression_form(const CompressionSettings& settings) {
    const Resolution chosen = settings.resolution();
    // Without kControlEndsDialog a click on a radio item runs its callback and leaves the dialog
    // open.
    const auto radio = [chosen](std::string_view label, HotKey key, Resolution resolution, int y) {
        return ui_placed(
            ui_radio_item(label, key, chosen == resolution).in_group(1).without(kControlEndsDialog), 16, y,
            kMark, kMark);
    };
    const auto field = [](std::string_view label, int length, int y) {
        // The width follows the number of characters: 8 for each and 12 over, so the five-digit
        // size limit is 52 wide and a one-digit quantization 20.
        return ui_placed(ui_text_field(label, "", length), 420, y, 8 * length + 12, kFieldHeight);
    };
    return FormRecord{
        .text = "Video Compression Parameters",
        .rect = {0, 0, 499, 231},
        .controls = ui_controls_by_name<CompressionControl>({
            {CompressionControl::Medium, radio("Medium Res. RTV 2.x", 'M', Resolution::Medium, 96)},
            {CompressionControl::Low, radio("Low Res. RTV 2.x", 'L', Resolution::Low, 124)},
            {CompressionControl::References, field("Reference Frames:\n(1 = Every Frame)", 3, 44)},
            {CompressionControl::IntraQuant, field("Intraframe Quantization", 1, 92)},
            {CompressionControl::InterQuant, field("Interframe Quantization", 1, 124)},
            {CompressionControl::Cancel, ui_placed(ui_button("Cancel", 'C'), 262, 186, 88, 28)},
            {CompressionControl::Save, ui_placed(ui_button("Save", 'S'), 150, 186, 88, 28)},
            {CompressionControl::High, radio("High Res. RTV 2.x", 'H', Resolution::High, 68)},
            {CompressionControl::UltraQv, radio("UltraQV", 'U', Resolution::UltraQv, 40)},
            {CompressionControl::SizeLimit, field("UltraQV Size Limit", 5, 156)},
        })};
}

// A field that the chosen compression does not use is blank and beeps when it is chosen; one that it uses
// calls `entered` when typed into. A field keeps its callback while it keeps applying, for that callback may
// be the one running.
void let_field_edit(ControlRecord& field, bool applies, const ControlCallback& entered) {
    // Both tests matter: a field that has the flag but no callback yet must still be given one, or
    // the first showing would leave it without.
    if (applies && field.has(kControlEditOnSelect) && field.callback) return;
    field.set(kControlEditOnSelect, applies);
    field.callback = applies ? entered : [](ControlRecord&) {
        beep();
        return HookResult::Handled;
    };
}

// Shows the numbers of the chosen compression and blanks the rest. Blanked numbers are not lost,
// for they stay in the settings and come back when a resolution that uses them is chosen again.
void show_compression_fields(FormRecord& form, const CompressionSettings& settings,
                             const ControlCallback& entered) {
    using enum CompressionControl;
    const bool ultra = settings.is_ultra_qv();
    Controls controls = form.controls;
    for (const CompressionControl field : {References, IntraQuant, InterQuant})
        let_field_edit(controls[index_of(field)], !ultra, entered);
    let_field_edit(controls[index_of(SizeLimit)], ultra, entered);
    controls[index_of(References)].text() = ultra ? "" : format_text("%d", settings.reference_frames);
    controls[index_of(IntraQuant)].text() = ultra ? "" : format_text("%d", settings.intra_quantization);
    controls[index_of(InterQuant)].text() = ultra ? "" : format_text("%d", settings.inter_quantization);
    controls[index_of(SizeLimit)].text() = ultra ? format_text("%u", settings.ultra_qv_limit) : "";
    // The first call comes before the form is on the screen and must only prepare it; later calls
    // redraw it.
    if (form.shown) ui_form_draw(form);
}

// Reads just the fields that the current resolution uses. The others are blank, and reading them
// would replace the numbers kept in the settings. The resolution in the settings must therefore be
// the one for which the fields were last shown.
void read_compression_fields(const FormRecord& form, CompressionSettings& settings) {
    using enum CompressionControl;
    const auto& controls = form.controls;
    if (settings.is_ultra_qv()) {
        settings.ultra_qv_limit =
            static_cast<uint16_t>(cap_limit_ultra_qv(number_of(controls[index_of(SizeLimit)])));
        return;
    }
    // The limit is applied before the cast, so a large typed number is cut to the field's range
    // instead of wrapping in 16 bits.
    settings.reference_frames =
        static_cast<int16_t>(cap_limit_reference_frames(number_of(controls[index_of(References)])));
    settings.intra_quantization =
        static_cast<int16_t>(cap_limit_quantization(number_of(controls[index_of(IntraQuant)])));
    settings.inter_quantization =
        static_cast<int16_t>(cap_limit_quantization(number_of(controls[index_of(InterQuant)])));
}

// ---- Miscellaneous Configuration ----

enum class ConfigControl {
    // cap_config_dialog walks the range from Camera to PalScaling and skips the one from
    // VerticalStart to BottomLines, so a new item must go into the right stretch. Save and Cancel
    // stay behind PalScaling because they end the dialog.
    Camera,
    Vcr,
    Microphone,
    CdLine,
    LowLine,
    FirstSource,  // one for each video source, from composite 1 to RGB with sync on yellow
    // Leaves five places for the sources: FirstSource is 5, so they take 5 to 9 and this is 10.
    // kVideoSources is the difference of the two.
    VerticalStart = FirstSource + 5,
    TopLines,
    BottomLines,
    PalScaling,
    Save,
    Cancel,
    Count,
};
constexpr int kVideoSources = index_of(ConfigControl::VerticalStart) - index_of(ConfigControl::FirstSource);

FormRecord config_form(const InputSetup& setup) {
    const auto radio = [](std::string_view label, HotKey key, int group, bool on, int x, int y) {
        return ui_placed(ui_radio_item(label, key, on).in_group(group).without(kControlEndsDialog), x, y,
                         kMark, kMark);
    };
    const auto field = [](std::string_view label, int value, int x, int y) {
        return ui_placed(ui_text_field(label, format_text("%d", value), 3), x, y, 36, kFieldHeight);
    };
    using enum ConfigControl;
    // Levels 7, 1 and 3 have an item each. With another value none of the three is lit, and
    // config_of then turns it into 3.
    const int level = setup.line_level;
    return FormRecord{
        .text = "Miscellaneous Configuration",
        .rect = {0, 0, 559, 331},
        .controls = ui_controls_by_name<ConfigControl>({
            {Camera, radio("Camera", 'a', 1, setup.sync == 0, 300, 56)},
            {Vcr, radio("VCR", 'V', 1, setup.sync == 1, 300, 80)},
            {Microphone, radio("Microphone", 'i', 2, level == 7, 300, 136)},
            {CdLine, radio("CD Line", 'D', 2, level == 1, 300, 160)},
            {LowLine, radio("Low Line", 'w', 2, level == 3, 300, 184)},
            {ui_name_after(FirstSource, 0), radio("Composite 1 (Red)", '1', 3, setup.source == 0, 16, 56)},
            {ui_name_after(FirstSource, 1), radio("Composite 2 (Green)", '2', 3, setup.source == 1, 16, 80)},
            {ui_name_after(FirstSource, 2), radio("Y/C", 'Y', 3, setup.source == 2, 16, 104)},
            {ui_name_after(FirstSource, 3), radio("RGB (Sync on Green)", 'G', 3, setup.source == 3, 16, 128)},
            {ui_name_after(FirstSource, 4),
             radio("RGB (Sync on Yellow)", 'e', 3, setup.source == 4, 16, 152)},
            {VerticalStart, field("Vertical Start Line", setup.vertical_start & ~1, 484, 236)},
            {TopLines, field("Top Lines", setup.blank_top, 124, 236)},
            {BottomLines, field("Bottom Lines", setup.blank_bottom, 124, 262)},
            {PalScaling, ui_placed(ui_check_item("Scale Video (PAL)", 'P', (setup.vertical_start & 1) != 0)
                                       .without(kControlEndsDialog),
                                   300, 262, kMark, kMark)},
            {Save, ui_placed(ui_button("Save", 'S'), 168, 292, 88, 28)},
            {Cancel, ui_placed(ui_button("Cancel", 'C'), 300, 292, 88, 28)},
        }),
        .text_items = {{16, 44, "Video Source"},
                       {300, 44, "Video Sync Mode"},
                       {300, 124, "Audio Input Level"},
                       {16, 224, "Video Artifact Blanking"},
                       {300, 224, "Vertical Margin and Scale"}}};
}

// Takes the setup by value and overwrites what the form shows, so members that have no control
// here pass through from the caller's setup unchanged.
InputSetup config_of(const FormRecord& form, InputSetup setup) {
    using enum ConfigControl;
    const auto& controls = form.controls;
    setup.sync = controls[index_of(Vcr)].is_on() ? 1 : 0;
    setup.line_level = controls[index_of(Microphone)].is_on() ? 7
                       : controls[index_of(CdLine)].is_on()   ? 1
                                                              : 3;
    for (int source = 0; source < kVideoSources; ++source) {
        // With no source item lit, the source of the setup passed in stays.
        if (controls[index_of(ui_name_after(FirstSource, source))].is_on()) setup.source = source;
    }
    // The lowest bit carries the PAL scaling flag and the rest the start line, which is therefore
    // even. A typed 37 gives 36 with the box clear and 37 with it set; config_form splits 37 back
    // into 36 and a set box.
    setup.vertical_start = (number_of(controls[index_of(VerticalStart)]) & ~1) |
                           (controls[index_of(PalScaling)].is_on() ? 1 : 0);
    // Out-of-range counts are pulled to the nearest limit: 200 becomes 120 and -5 becomes 0.
    setup.blank_top = std::clamp(number_of(controls[index_of(TopLines)]), 0, 120);
    setup.blank_bottom = std::clamp(number_of(controls[index_of(BottomLines)]), 0, 120);
    return setup;
}

// ---- Digitizer Controls ----

constexpr std::array<std::pair<const char*, std::size_t>, 4> kSliders = {
    {{"Contrast", 4}, {"Brightness", 6}, {"Color", 8}, {"Tint", 5}}};
// The sliders take 0 to 3, in the order of kSliders, so Default is 4 and PresetName 11.
// cap_digitizer_dialog gives an action to each control before PresetName, so a new button belongs
// ahead of it.
enum class DigitiserControl {
    FirstSlider,  // one for each of kSliders
    Default = FirstSlider + static_cast<int>(kSliders.size()),
    List,
    Preset1,
    SaveAs,
    Preset2,
    Preset3,
    Preset4,
    PresetName,
    Count,
};

// A thumb a little wider than the track is high, that leaves the track free to show the setting.
constexpr int kDigitiserThumb = 16;

FormRecord digitizer_form() {
    using enum DigitiserControl;
    std::vector<NamedControl<DigitiserControl>> controls;
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        ControlRecord slider =
            ui_button(format_text("%s:0:100", kSliders[i].first)).without(kControlEndsDialog);
        // Makes a slider of the plain button just built. The tracks lie 30 apart, at 48, 78, 108
        // and 138, in step with the labels made below.
        ui_slider_setup(slider, UiRect::sized({150, static_cast<int16_t>(48 + 30 * i)}, 256, 14),
                        Orientation::Across, kDigitiserThumb);
        controls.push_back({ui_name_after(FirstSlider, static_cast<int>(i)), slider});
    }
    const struct {
        DigitiserControl name;
        const char* label;
        char key;
    } buttons[] = {{Default, "Default", 'D'}, {List, "List", 'L'},        {Preset1, "Preset 1", '1'},
                   {SaveAs, "Save as", 'S'},  {Preset2, "Preset 2", '2'}, {Preset3, "Preset 3", '3'},
                   {Preset4, "Preset 4", '4'}};
    // Two rows of four places, filled in that order.
    constexpr int kButtonsInRow = 4;
    for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
        ControlRecord button = ui_button(buttons[i].label, buttons[i].key).without(kControlEndsDialog);
        // Preset 3 is number 5, so it stands in the second row, second place, at x 120 and y 204.
        // Seven buttons leave the eighth place to the name field.
        button.rect = UiRect::sized({static_cast<int16_t>(24 + 96 * (i % kButtonsInRow)),
                                     static_cast<int16_t>(i < kButtonsInRow ? 172 : 204)},
                                    88, 24);
        controls.push_back({buttons[i].name, button});
    }
    ControlRecord name = ui_text_field("Name", "", 8).key('N');
    name.rect = UiRect::sized({360, 206}, 80, 20);
    controls.push_back({PresetName, name});
    // These labels must be the form's first text items, one for each slider, because show_sliders
    // keeps exactly that many and replaces what follows.
    std::vector<FormTextItem> labels;
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        labels.push_back({24, static_cast<int>(60 + 30 * i), kSliders[i].first});
    }
    return FormRecord{.text = "Digitizer Controls",
                      .rect = {0, 0, 463, 247},
                      .controls = ui_controls_by_name<DigitiserControl>(std::move(controls)),
                      .text_items = std::move(labels)};
}

int slider_travel(const SliderData& slider) {
    return slider.end - slider.start;
}

// Each slider with its value as a percentage beside it.
void show_sliders(FormRecord& form, const PictureControls& values) {
    // Cuts the list back to the labels, dropping the percentages of the previous call, which would
    // otherwise pile up with each move of a slider.
    form.text_items.resize(kSliders.size());
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        const int value = values[kSliders[i].second];
        ControlRecord& slider =
            form.controls[index_of(ui_name_after(DigitiserControl::FirstSlider, static_cast<int>(i)))];
        const int offset = cap_slider_offset(value, slider_travel(*slider.as<SliderData>()));
        ui_slider_set_thumb(slider, offset, kDigitiserThumb, Redraw::No);
        // The form's corner is added because these items are made anew after the form has been
        // placed; on the first call, before it is shown, the corner is still 0, 0. The percentage
        // is rounded down.
        form.text_items.push_back({form.rect.left + 416, form.rect.top + static_cast<int>(60 + 30 * i),
                                   format_text("%3d%%", value * 100 / kPictureControlTop)});
    }
    if (form.shown) ui_form_draw(form);
}

// The value that a slider's thumb stands for.
int slider_value(const ControlRecord& control) {
    const SliderData& slider = *control.as<SliderData>();
    // The reverse of the step in show_sliders. The position is counted from the start of the
    // track, as the offset was, and both use the same travel.
    return cap_slider_value(slider.position() - slider.start, slider_travel(slider));
}

// Puts a saved preset into force. A preset that cannot be read brings up a message and leaves the
// digitiser and the sliders as they were.
void cap_dzc_load(FormRecord& form, std::string_view name) {
    const std::optional<PictureControls> values = cap_dzc_read(name);
    if (!values) {
        ui_message_box(
            "Error", format_text("Settings must previously have been\nsaved as \"%s\" in order to be loaded",
                                 std::string(name).c_str()));
        return;
    }
    cap_digitizer_write(*values);
    // The sliders are set from what is read back, not from the values just written, so they show
    // what the digitiser reports.
    show_sliders(form, cap_digitizer_read());
}

void save_preset(FormRecord& form) {
    ui_input_flush();
    ControlRecord& field = form.controls[index_of(DigitiserControl::PresetName)];
    // The name is taken before the field is blanked. The field is cleared whatever happens next,
    // so a refused name has to be typed again.
    const std::string name = cap_preset_name(field.text());
    field.text() = "";
    ui_form_draw(form);
    if (name.empty()) {
        ui_message_box("Error", "Invalid Digitizer Configuration File Name");
        return;
    }
    // Only Okay goes on to overwrite; any other answer returns with the old preset in place.
    if (dos_file_exists(name + ".DZC") &&
        ui_yes_no_box("Warning", "Preset Exists.  Overwrite?") != BoxAnswer::Okay)
        return;
    // A save that fails leaves the preset of that name as it was.
    if (!cap_dzc_save(name, cap_digitizer_read())) {
        ui_message_box("Error", format_text("Settings could not be saved as \"%s\"", name.c_str()));
    }
}

void list_presets(FormRecord& form) {
    std::vector<std::string> names;
    // Cuts the name at its first dot, so PRESET1.DZC is listed as PRESET1, the form that
    // cap_dzc_load takes.
    for (const FoundFile& file : dos_find("*.DZC")) names.push_back(file.name.substr(0, file.name.find('.')));
    if (names.empty()) {
        ui_message_box("Error", "No Preset files found");
        return;
    }
    if (const std::optional<int> chosen =
            ui_list_pick({.title = "Select Digitizer Preset", .width = 12}, names)) {
        cap_dzc_load(form, names[static_cast<std::size_t>(*chosen)]);
    }
}

// Called from the control's own callback, with the control's index as the choice. Buttons are
// handled in the switch, and sliders fall through to the code below it.
void act_on_digitizer(FormRecord& form, int chosen) {
    using enum DigitiserControl;
    switch (ui_control_name<DigitiserControl>(chosen)) {
        case Default:
            cap_digitizer_write(kDefaultPictureControls);
            show_sliders(form, cap_digitizer_read());
            return;
        case List: list_presets(form); return;
        case Preset1: cap_dzc_load(form, "PRESET1"); return;
        case SaveAs: save_preset(form); return;
        case Preset2: cap_dzc_load(form, "PRESET2"); return;
        case Preset3: cap_dzc_load(form, "PRESET3"); return;
        case Preset4: cap_dzc_load(form, "PRESET4"); return;
        default: break;
    }
    // The moved slider's control alone changes; all nine are written at once.
    const int slider = chosen - index_of(FirstSlider);
    // The switch sends everything that is not a button here. The test keeps PresetName, number 11,
    // from being used as an index into the four sliders.
    if (slider >= 0 && slider < static_cast<int>(kSliders.size())) {
        PictureControls values = cap_digitizer_read();
        // The slider's number is translated to a place in PictureControls: Tint is slider 3 but
        // sets value 5.
        values[kSliders[static_cast<std::size_t>(slider)].second] = slider_value(form.controls[chosen]);
        cap_digitizer_write(values);
        show_sliders(form, cap_digitizer_read());
    }
}

// Gives exactly six characters, two for each of video, left or mono audio, and right audio. Video
// on D with mono audio on C and no right channel reads "VDMC" and two spaces. cap_pick_record_file
// relies on the width to know an empty entry.
std::string stream_letters(int number) {
    const auto part = [](int catalog, char letter) -> std::string {
        const CatalogFileEntry& entry = rtv_file_entry(catalog);
        if (entry.status == FileStatus::Absent) return "  ";
        // A file that is neither present nor absent shows its status as a character in place of
        // the drive letter.
        return std::string(1, letter) +
               (entry.status == FileStatus::Present ? entry.drive_letter : static_cast<char>(entry.status));
    };
    const char audio = rtv_file_entry(kLeftAudioFileBase + number).audio_kind == 'L' ? 'L' : 'M';
    return part(kVideoFileBase + number, 'V') + part(kLeftAudioFileBase + number, audio) +
           part(kRightAudioFileBase + number, 'R');
}

struct TypingForm {
    FormRecord* form = nullptr;
};

}  // namespace

// Returns a reference to the pointer itself, so that a ScopedValue in each dialog can set it to
// the dialog's form. It is null when no such dialog has set it.
FormRecord*& cap_typing_form() {
    return machine_local<TypingForm>().form;
}

HookResult cap_field_help(ControlRecord* edited) {
    FormRecord* form = cap_typing_form();
    // A control being edited goes straight to the ordinary hook, and so does a call made while no
    // form is published. Otherwise the control under the pointer is looked up and its help is
    // asked for.
    if (edited != nullptr || form == nullptr) return ui_help_hook(edited);
    Controls controls = form->controls;
    const int under = ui_controls_hit_test(controls, ui_pointer_pos());
    return ui_help_hook(under == kNoControl ? nullptr : &controls[under]);
}

void cap_compression_dialog() {
    const ScopedValue<HelpBook> book = help_book(kCompressionBook);
    CompressionSettings settings = cap_compression_settings();
    const int16_t default_code = system_block().compression.default_resolution_code;
    FormRecord form = compression_form(settings);
    point_help_at_topic(form);
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &form);
    // A typed number is shown as it is kept, within its field's limits.
    ControlCallback entered;
    // The callback captures itself by reference because show_compression_fields has to hand it to
    // fields that start to apply. It must therefore live as long as the form can run callbacks.
    entered = [&form, &settings, &entered](ControlRecord&) {
        read_compression_fields(form, settings);
        show_compression_fields(form, settings, entered);
        return HookResult::Handled;
    };
    constexpr std::array<CompressionControl, 4> choices = {CompressionControl::Medium,
                                                           CompressionControl::Low, CompressionControl::High,
                                                           CompressionControl::UltraQv};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        form.controls[index_of(choices[i])].callback = [&,
                                                        resolution = kChoiceResolutions[i]](ControlRecord&) {
            // Comes before set_resolution, while the settings still name the resolution whose
            // fields are on the screen. In the other order, going from High to UltraQV would read
            // the size limit from a blank field and lose the numbers typed for High.
            read_compression_fields(form, settings);
            settings.set_resolution(resolution, default_code);
            if (resolution == Resolution::High || resolution == Resolution::UltraQv) {
                ui_message_box("Warning", "A second compression pass will occur after capture");
            }
            show_compression_fields(form, settings, entered);
            return HookResult::Handled;
        };
    }
    show_compression_fields(form, settings, entered);
    const ShownForm shown(form);
    int chosen = kNoControl;
    // Any other result, kNoControl included, runs the form again, so the dialog is left by Save or
    // Cancel alone.
    do {
        chosen = ui_form_run_dialog(form);
    } while (chosen != index_of(CompressionControl::Save) && chosen != index_of(CompressionControl::Cancel));
    // Picks up a number that was typed but not entered when the button was pressed. On Cancel this
    // changes just the local copy.
    read_compression_fields(form, settings);
    if (chosen == index_of(CompressionControl::Save)) {
        cap_compression_save(settings);
        rewrite_ini(cap_compression_ini(settings));
        return;
    }
    // Saves the settings as they are kept, not the local copy, so the edits are dropped.
    cap_compression_save(cap_compression_settings());
}

void cap_config_dialog() {
    const ScopedValue<HelpBook> book = help_book(kConfigBook);
    // Serves twice: as the base on which config_of lays the form's state, and as the setup that
    // Cancel restores.
    const InputSetup before = cap_input_setup();
    FormRecord form = config_form(before);
    point_help_at_topic(form);
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &form);
    for (int index = index_of(ConfigControl::Camera); index <= index_of(ConfigControl::PalScaling); ++index) {
        if (index >= index_of(ConfigControl::VerticalStart) && index <= index_of(ConfigControl::BottomLines))
            continue;
        // The new state must be known before the picture is set up, so the toggle happens here.
        form.controls[index].set(kControlToggle, false);
        // The index is captured by value because the loop variable moves on; the form and the old
        // setup are locals that outlive the callbacks.
        form.controls[index].callback = [&form, &before, index](ControlRecord&) {
            ui_control_toggle(form.controls, index);
            cap_digitizer_setup(config_of(form, before));
            return HookResult::Handled;
        };
    }
    const ShownForm shown(form);
    while (true) {
        const int chosen = ui_form_run_dialog(form);
        const InputSetup setup = config_of(form, before);
        if (chosen == index_of(ConfigControl::Save)) {
            cap_input_save(setup);
            rewrite_ini(cap_input_ini(setup));
            return;
        }
        if (chosen == index_of(ConfigControl::Cancel)) {
            // The callbacks have already set up the digitiser with the choices tried out, so
            // leaving without this would keep them in force.
            cap_digitizer_setup(before);
            system_block_write_back();
            return;
        }
        // Reached when a run ends with neither button. The typed lines and margins, which have no
        // callback of their own, take effect here before the form runs again.
        cap_digitizer_setup(setup);
    }
}

void cap_digitizer_dialog() {
    const ScopedValue<HelpBook> book = help_book(kDigitiserBook);
    FormRecord form = digitizer_form();
    point_help_at_topic(form);
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &form);
    // The name field gets no action: its text is read when Save as is pressed.
    for (int index = 0; index < index_of(DigitiserControl::PresetName); ++index) {
        form.controls[index].callback = [&form, index](ControlRecord&) {
            act_on_digitizer(form, index);
            return HookResult::Handled;
        };
    }
    show_sliders(form, cap_digitizer_read());
    const ShownForm shown(form);
    // Runs until the form is left without a control. Nothing is put back afterwards, for each
    // change went to the digitiser when it was made.
    while (ui_form_run_dialog(form) != kNoControl) {
    }
}

constexpr int kCaptureTimesTop = 36;

// Returns the index of the button: 0 for Continue, 1 for Quick, 2 for Full, or kNoControl when the
// form is left without one.
int cap_capture_times_dialog(std::int64_t largest, std::int64_t quick, std::int64_t full) {
    const int rate = system_block().frame_rate();
    const auto time = [rate](std::int64_t frames) {
        // Cut to two thousand million before the cast, so that a huge count of frames cannot
        // overflow a TimeCode.
        return tc_format(static_cast<TimeCode>(std::min<std::int64_t>(frames, 2'000'000'000)), rate);
    };
    FormRecord form{.text = "High Resolution Capture Times",
                    .rect = {0, 0, 379, 191},
                    .controls = {ui_placed(ui_button("Continue", 'C'), 24, 146, 96, 28),
                                 ui_placed(ui_button("Quick", 'Q'), 140, 146, 96, 28),
                                 ui_placed(ui_button("Full", 'F'), 256, 146, 96, 28)},
                    .text_items = {{24, 56, "No Compaction"},
                                   {24, 86, "Quick Disk Compaction"},
                                   {24, 116, "Full Disk Compaction"},
                                   {248, 56, time(largest)},
                                   {248, 86, time(quick)},
                                   {248, 116, time(full)}}};
    // The run's status screen and take-log form are up by now: keep to the room above them.
    const ShownForm on_screen(form, kCentred, kCaptureTimesTop);
    return ui_form_run_dialog(form);
}

std::optional<int> cap_pick_record_file(const CaptureProgram& program) {
    std::vector<std::string> lines;
    std::vector<int> numbers;
    for (int number = 1; number < kBlackFileNumber; ++number) {
        const std::string letters = stream_letters(number);
        if (letters == "      ") continue;
        const auto slot = static_cast<std::size_t>(number);
        // The list of names may be shorter than the range of file numbers; a file beyond its end
        // is listed with no name.
        const std::string name = slot < program.names.size() ? fit_width(program.names[slot], 20) : "";
        lines.push_back(format_text("%03d %s %s", number, letters.c_str(), name.c_str()));
        // Absent files are skipped, so a line's place is not its file number. With only files 2
        // and 5 there, choosing the second line, index 1, gives 5.
        numbers.push_back(number);
    }
    if (lines.empty()) {
        ui_message_box("Cannot Open File", "No AVS Files Present");
        return std::nullopt;
    }
    const std::optional<int> chosen =
        ui_list_pick({.title = "Select AVS File", .lines = 7, .width = 35}, lines);
    if (!chosen) return std::nullopt;
    return numbers[static_cast<std::size_t>(*chosen)];
}

char cap_pick_drive(const CaptureProgram& program) {
    const SystemBlock& block = system_block();
    const CaptureSettings& settings = program.settings;
    // The room one frame takes: the video budget, plus the audio bytes once for mono and twice for
    // stereo. Stereo counts only while audio is on.
    const std::int64_t per_frame =
        (settings.video ? cap_compression_settings().frame_budget : 0) +
        block.audio_bytes_per_frame *
            ((settings.audio ? 1 : 0) + (settings.audio && settings.stereo ? 1 : 0));
    std::vector<std::string> lines;
    int best = 0;
    // Drive 2 is C, so line i of the list stands for drive i + 2. Unused drives get a line too,
    // since skipping one would break that match.
    for (int drive = 2; drive < block.last_drive && drive < 26; ++drive) {
        const std::int64_t bytes = program.free_bytes[static_cast<std::size_t>(drive)];
        const char letter = static_cast<char>('A' + drive);
        // best is a line of the list, hence the 2 added to index free_bytes. The comparison is
        // strict, so of two drives with equal room the earlier letter wins.
        if (bytes > program.free_bytes[static_cast<std::size_t>(best + 2)]) best = drive - 2;
        if (bytes < 0) {
            lines.push_back(format_text("%c Not Used", letter));
            continue;
        }
        // With video and audio both off a frame takes no bytes, and the floor of 1 avoids a
        // division by zero. Otherwise 600,000,000 free bytes at 20,000 a frame give 30,000 frames.
        const auto frames = static_cast<TimeCode>(
            std::min<std::int64_t>(bytes / std::max<std::int64_t>(per_frame, 1), 2'000'000'000));
        const TimeCodeFields time = tc_split(frames, block.frame_rate());
        lines.push_back(format_text("%c %02d:%02d:%02d:00", letter, time.hours, time.minutes, time.seconds));
    }
    // With a single drive or none to list there is nothing to choose, and C is returned without a
    // dialog.
    if (lines.size() <= 1) return 'C';
    // Its one button takes the line chosen; Esc keeps the drive with the most room.
    const std::optional<int> chosen = ui_list_pick(
        {.title = "Select Drive", .width = 14, .buttons = {ui_button("Okay", 'O')}}, lines, best);
    return static_cast<char>('C' + chosen.value_or(best));
}

namespace {

enum class DriveControl { Video, Audio, VideoDrive, AudioDrive, Okay, Count };

// A drive letter of the drives panel: picked by the room on each drive, or typed.
void change_drive(CaptureProgram& program, FormRecord& form, DriveControl name) {
    using enum DriveControl;
    CaptureSettings& settings = program.settings;
    // The control's name tells two things: which stream is meant, and whether the letter comes
    // from the list (the buttons) or from typing (the fields).
    const bool video = name == Video || name == VideoDrive;
    // While appending, the drives stay as they are: the attempt beeps, and the redraw below puts
    // the old letters back.
    if (program.appending) {
        beep();
    } else if (name == Video || name == Audio) {
        const char letter = cap_pick_drive(program);
        if (video)
            settings.drives[0] = letter;
        else
            settings.drives[1] = settings.drives[2] = letter;
    } else {
        const std::string& typed = form.controls[index_of(name)].text();
        // An empty field becomes a space, which fails the range test below and beeps.
        const char letter = typed.empty() ? ' ' : to_upper(typed[0]);
        // last_drive counts from A and is itself excluded: with 5, the letters C, D and E are
        // accepted, the same ones that cap_pick_drive lists.
        if (letter >= 'C' && letter < 'A' + system_block().last_drive) {
            if (video)
                settings.drives[0] = letter;
            else
                settings.drives[1] = settings.drives[2] = letter;
        } else {
            beep();
        }
    }
    // Both fields are refilled from the settings, so a refused letter disappears and an accepted
    // small one turns into its capital. The audio field shows one letter for both audio drives,
    // which are set together.
    form.controls[index_of(VideoDrive)].text() = std::string(1, settings.drives[0]);
    form.controls[index_of(AudioDrive)].text() = std::string(1, settings.drives[1]);
    ui_form_draw(form);
}

}  // namespace

// The callbacks change program.settings directly, so there is no separate step to accept them, and
// Esc keeps the changes already made.
void cap_drives_panel(CaptureProgram& program) {
    using enum DriveControl;
    const CaptureSettings& settings = program.settings;
    FormRecord form{
        .text = "Select New Drive(s)",
        .rect = {0, 0, 279, 151},
        .controls = ui_controls_by_name<DriveControl>({
            {Video, ui_placed(ui_button("Video", 'V').without(kControlEndsDialog), 24, 40, 88, 26)},
            {Audio, ui_placed(ui_button("Audio", 'A').without(kControlEndsDialog), 24, 76, 88, 26)},
            {VideoDrive, ui_placed(ui_text_field("Drive", std::string(1, settings.drives[0]), 1).key('1'),
                                   200, 42, 24, kFieldHeight)},
            {AudioDrive, ui_placed(ui_text_field("Drive", std::string(1, settings.drives[1]), 1).key('2'),
                                   200, 78, 24, kFieldHeight)},
            {Okay, ui_placed(ui_button("Okay", 'O'), 96, 114, 88, 26)},
        })};
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &form);
    for (const DriveControl name : {Video, Audio, VideoDrive, AudioDrive}) {
        form.controls[index_of(name)].callback = [&program, &form, name](ControlRecord&) {
            change_drive(program, form, name);
            return HookResult::Handled;
        };
    }
    // A click outside does not close the panel: only Esc, or Okay, does.
    const ShownForm shown(form);
    while (ui_form_run_dialog(form) == kNoControl && !ui_event_last().is(Key::Esc)) {
    }
}

}  // namespace kestrel
