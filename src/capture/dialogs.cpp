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
#include "ui/scoped_value.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

enum HelpBookNumber { kPanelBook = 1, kDigitiserBook = 2, kConfigBook = 3, kCompressionBook = 4 };

ScopedValue<HelpBook> help_book(HelpBookNumber number) {
    return ScopedValue<HelpBook>(ui_help_book(), HelpBook{format_text("capthlp%d.hlp", number), 1});
}

// A dialog's book has one topic, which F1 opens from any of its controls.
void point_help_at_topic(FormRecord& form) {
    for (ControlRecord& control : form.controls) control.user_value = 1;
}

void rewrite_ini(const std::vector<IniSetting>& settings) {
    const BusyBox busy("Saving Parameters");
    cap_ini_rewrite(settings);
}

int number_of(const ControlRecord& control) {
    return leading_int(control.text());
}

// The window's text output makes no sound of a BEL, so the speaker is sounded itself.
void beep() {
    sys_beep();
}

ControlRecord placed(const ControlRecord& control, int x, int y, int width, int height) {
    return control.at(UiRect::sized({static_cast<int16_t>(x), static_cast<int16_t>(y)}, width, height));
}

constexpr int kMark = 20;  // a radio or check item's square; its label follows it
constexpr int kFieldHeight = 22;

// ---- Video Compression Parameters ----

enum CompressionControl : int {
    kMedium,
    kLow,
    kReferences,
    kIntraQuant,
    kInterQuant,
    kCompressionCancel,
    kCompressionSave,
    kHigh,
    kUltraQv,
    kSizeLimit
};

constexpr std::array<Resolution, 4> kChoiceResolutions = {Resolution::Medium, Resolution::Low,
                                                          Resolution::High, Resolution::UltraQv};

FormRecord compression_form(const CompressionSettings& settings) {
    const Resolution chosen = settings.resolution();
    const auto radio = [chosen](std::string_view label, HotKey key, Resolution resolution, int y) {
        return placed(ui_radio_item(label, key, chosen == resolution).in_group(1).without(kControlEndsDialog),
                      16, y, kMark, kMark);
    };
    const auto field = [](std::string_view label, int length, int y) {
        return placed(ui_text_field(label, "", length), 420, y, 8 * length + 12, kFieldHeight);
    };
    return FormRecord{
        .text = "Video Compression Parameters",
        .rect = {0, 0, 499, 231},
        .controls = {radio("Medium Res. RTV 2.x", 'M', Resolution::Medium, 96),
                     radio("Low Res. RTV 2.x", 'L', Resolution::Low, 124),
                     field("Reference Frames:\n(1 = Every Frame)", 3, 44),
                     field("Intraframe Quantization", 1, 92), field("Interframe Quantization", 1, 124),
                     placed(ui_button("Cancel", 'C'), 262, 186, 88, 28),
                     placed(ui_button("Save", 'S'), 150, 186, 88, 28),
                     radio("High Res. RTV 2.x", 'H', Resolution::High, 68),
                     radio("UltraQV", 'U', Resolution::UltraQv, 40), field("UltraQV Size Limit", 5, 156)}};
}

// A field that the chosen compression does not use is blank and beeps when it is chosen; one that it uses
// calls `entered` when typed into. A field keeps its callback while it keeps applying, for that callback may
// be the one running.
void let_field_edit(ControlRecord& field, bool applies, const ControlCallback& entered) {
    if (applies && field.has(kControlEditOnSelect) && field.callback) return;
    field.set(kControlEditOnSelect, applies);
    field.callback = applies ? entered : [](ControlRecord&) {
        beep();
        return HookResult::Handled;
    };
}

void show_compression_fields(FormRecord& form, const CompressionSettings& settings,
                             const ControlCallback& entered) {
    const bool ultra = settings.is_ultra_qv();
    Controls controls = form.controls;
    for (const int field : {kReferences, kIntraQuant, kInterQuant})
        let_field_edit(controls[field], !ultra, entered);
    let_field_edit(controls[kSizeLimit], ultra, entered);
    controls[kReferences].text() = ultra ? "" : format_text("%d", settings.reference_frames);
    controls[kIntraQuant].text() = ultra ? "" : format_text("%d", settings.intra_quantization);
    controls[kInterQuant].text() = ultra ? "" : format_text("%d", settings.inter_quantization);
    controls[kSizeLimit].text() = ultra ? format_text("%u", settings.ultra_qv_limit) : "";
    if (form.shown) ui_form_draw(form);
}

void read_compression_fields(const FormRecord& form, CompressionSettings& settings) {
    const auto& controls = form.controls;
    if (settings.is_ultra_qv()) {
        settings.ultra_qv_limit = static_cast<uint16_t>(cap_limit_ultra_qv(number_of(controls[kSizeLimit])));
        return;
    }
    settings.reference_frames =
        static_cast<int16_t>(cap_limit_reference_frames(number_of(controls[kReferences])));
    settings.intra_quantization =
        static_cast<int16_t>(cap_limit_quantization(number_of(controls[kIntraQuant])));
    settings.inter_quantization =
        static_cast<int16_t>(cap_limit_quantization(number_of(controls[kInterQuant])));
}

// ---- Miscellaneous Configuration ----

enum ConfigControl : int {
    kCamera,
    kVcr,
    kMicrophone,
    kCdLine,
    kLowLine,
    kSourceFirst,
    kSourceLast = kSourceFirst + 4,
    kVerticalStart,
    kTopLines,
    kBottomLines,
    kPalScaling,
    kConfigSave,
    kConfigCancel
};

FormRecord config_form(const InputSetup& setup) {
    const auto radio = [](std::string_view label, HotKey key, int group, bool on, int x, int y) {
        return placed(ui_radio_item(label, key, on).in_group(group).without(kControlEndsDialog), x, y, kMark,
                      kMark);
    };
    const auto field = [](std::string_view label, int value, int x, int y) {
        return placed(ui_text_field(label, format_text("%d", value), 3), x, y, 36, kFieldHeight);
    };
    const int level = setup.line_level;
    return FormRecord{
        .text = "Miscellaneous Configuration",
        .rect = {0, 0, 559, 331},
        .controls = {radio("Camera", 'a', 1, setup.sync == 0, 300, 56),
                     radio("VCR", 'V', 1, setup.sync == 1, 300, 80),
                     radio("Microphone", 'i', 2, level == 7, 300, 136),
                     radio("CD Line", 'D', 2, level == 1, 300, 160),
                     radio("Low Line", 'w', 2, level == 3, 300, 184),
                     radio("Composite 1 (Red)", '1', 3, setup.source == 0, 16, 56),
                     radio("Composite 2 (Green)", '2', 3, setup.source == 1, 16, 80),
                     radio("Y/C", 'Y', 3, setup.source == 2, 16, 104),
                     radio("RGB (Sync on Green)", 'G', 3, setup.source == 3, 16, 128),
                     radio("RGB (Sync on Yellow)", 'e', 3, setup.source == 4, 16, 152),
                     field("Vertical Start Line", setup.vertical_start & ~1, 484, 236),
                     field("Top Lines", setup.blank_top, 124, 236),
                     field("Bottom Lines", setup.blank_bottom, 124, 262),
                     placed(ui_check_item("Scale Video (PAL)", 'P', (setup.vertical_start & 1) != 0)
                                .without(kControlEndsDialog),
                            300, 262, kMark, kMark),
                     placed(ui_button("Save", 'S'), 168, 292, 88, 28),
                     placed(ui_button("Cancel", 'C'), 300, 292, 88, 28)},
        .text_items = {{16, 44, "Video Source"},
                       {300, 44, "Video Sync Mode"},
                       {300, 124, "Audio Input Level"},
                       {16, 224, "Video Artifact Blanking"},
                       {300, 224, "Vertical Margin and Scale"}}};
}

InputSetup config_of(const FormRecord& form, InputSetup setup) {
    const auto& controls = form.controls;
    setup.sync = controls[kVcr].is_on() ? 1 : 0;
    setup.line_level = controls[kMicrophone].is_on() ? 7 : controls[kCdLine].is_on() ? 1 : 3;
    for (int source = 0; source <= kSourceLast - kSourceFirst; ++source) {
        if (controls[kSourceFirst + source].is_on()) setup.source = source;
    }
    setup.vertical_start =
        (number_of(controls[kVerticalStart]) & ~1) | (controls[kPalScaling].is_on() ? 1 : 0);
    setup.blank_top = std::clamp(number_of(controls[kTopLines]), 0, 120);
    setup.blank_bottom = std::clamp(number_of(controls[kBottomLines]), 0, 120);
    return setup;
}

// ---- Digitizer Controls ----

constexpr std::array<std::pair<const char*, std::size_t>, 4> kSliders = {
    {{"Contrast", 4}, {"Brightness", 6}, {"Color", 8}, {"Tint", 5}}};
enum DigitiserControl : int {
    kDefault = 4,
    kList,
    kPreset1,
    kSaveAs,
    kPreset2,
    kPreset3,
    kPreset4,
    kPresetName
};

// A thumb a little wider than the track is high, that leaves the track free to show the setting.
constexpr int kDigitiserThumb = 16;

FormRecord digitizer_form() {
    std::vector<ControlRecord> controls;
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        ControlRecord slider =
            ui_button(format_text("%s:0:100", kSliders[i].first)).without(kControlEndsDialog);
        ui_slider_setup(slider, UiRect::sized({150, static_cast<int16_t>(48 + 30 * i)}, 256, 14),
                        Orientation::Across, kDigitiserThumb);
        controls.push_back(slider);
    }
    for (const auto& [label, key] : std::initializer_list<std::pair<const char*, char>>{{"Default", 'D'},
                                                                                        {"List", 'L'},
                                                                                        {"Preset 1", '1'},
                                                                                        {"Save as", 'S'},
                                                                                        {"Preset 2", '2'},
                                                                                        {"Preset 3", '3'},
                                                                                        {"Preset 4", '4'}}) {
        controls.push_back(ui_button(label, key).without(kControlEndsDialog));
    }
    controls.push_back(ui_text_field("Name", "", 8).key('N'));
    std::array<int16_t, 8> lefts = {24, 120, 216, 312, 24, 120, 216, 312};
    for (std::size_t i = 0; i < 7; ++i) {
        controls[kDefault + i].rect =
            UiRect::sized({lefts[i], static_cast<int16_t>(i < 4 ? 172 : 204)}, 88, 24);
    }
    controls[kPresetName].rect = UiRect::sized({360, 206}, 80, 20);
    std::vector<FormTextItem> labels;
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        labels.push_back({24, static_cast<int>(60 + 30 * i), kSliders[i].first});
    }
    return FormRecord{.text = "Digitizer Controls",
                      .rect = {0, 0, 463, 247},
                      .controls = std::move(controls),
                      .text_items = std::move(labels)};
}

int slider_travel(const SliderData& slider) {
    return slider.end - slider.start;
}

// Each slider with its value as a percentage beside it.
void show_sliders(FormRecord& form, const PictureControls& values) {
    form.text_items.resize(kSliders.size());
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        const int value = values[kSliders[i].second];
        ControlRecord& slider = form.controls[static_cast<int>(i)];
        const int offset = cap_slider_offset(value, slider_travel(*slider.as<SliderData>()));
        ui_slider_set_thumb(slider, offset, kDigitiserThumb, Redraw::No);
        form.text_items.push_back({form.rect.left + 416, form.rect.top + static_cast<int>(60 + 30 * i),
                                   format_text("%3d%%", value * 100 / kPictureControlTop)});
    }
    if (form.shown) ui_form_draw(form);
}

// The value that a slider's thumb stands for.
int slider_value(const ControlRecord& control) {
    const SliderData& slider = *control.as<SliderData>();
    return cap_slider_value(slider.position() - slider.start, slider_travel(slider));
}

void cap_dzc_load(FormRecord& form, std::string_view name) {
    const std::optional<PictureControls> values = cap_dzc_read(name);
    if (!values) {
        ui_message_box(
            "Error", format_text("Settings must previously have been\nsaved as \"%s\" in order to be loaded",
                                 std::string(name).c_str()));
        return;
    }
    cap_digitizer_write(*values);
    show_sliders(form, cap_digitizer_read());
}

void save_preset(FormRecord& form) {
    ui_input_flush();
    const std::string name = cap_preset_name(form.controls[kPresetName].text());
    form.controls[kPresetName].text() = "";
    ui_form_draw(form);
    if (name.empty()) {
        ui_message_box("Error", "Invalid Digitizer Configuration File Name");
        return;
    }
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

void act_on_digitizer(FormRecord& form, int chosen) {
    switch (chosen) {
        case kDefault:
            cap_digitizer_write(kDefaultPictureControls);
            show_sliders(form, cap_digitizer_read());
            return;
        case kList: list_presets(form); return;
        case kPreset1: cap_dzc_load(form, "PRESET1"); return;
        case kSaveAs: save_preset(form); return;
        case kPreset2: cap_dzc_load(form, "PRESET2"); return;
        case kPreset3: cap_dzc_load(form, "PRESET3"); return;
        case kPreset4: cap_dzc_load(form, "PRESET4"); return;
        default: break;
    }
    // The moved slider's control alone changes; all nine are written at once.
    if (chosen >= 0 && chosen < static_cast<int>(kSliders.size())) {
        PictureControls values = cap_digitizer_read();
        values[kSliders[static_cast<std::size_t>(chosen)].second] = slider_value(form.controls[chosen]);
        cap_digitizer_write(values);
        show_sliders(form, cap_digitizer_read());
    }
}

std::string stream_letters(int number) {
    const auto part = [](int catalog, char letter) -> std::string {
        const CatalogFileEntry& entry = rtv_file_entry(catalog);
        if (entry.status == FileStatus::Absent) return "  ";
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

FormRecord*& cap_typing_form() {
    return machine_local<TypingForm>().form;
}

HookResult cap_field_help(ControlRecord* edited) {
    FormRecord* form = cap_typing_form();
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
    entered = [&form, &settings, &entered](ControlRecord&) {
        read_compression_fields(form, settings);
        show_compression_fields(form, settings, entered);
        return HookResult::Handled;
    };
    const std::array<int, 4> choices = {kMedium, kLow, kHigh, kUltraQv};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        form.controls[choices[i]].callback = [&, resolution = kChoiceResolutions[i]](ControlRecord&) {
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
    do {
        chosen = ui_form_run_dialog(form);
    } while (chosen != kCompressionSave && chosen != kCompressionCancel);
    read_compression_fields(form, settings);
    if (chosen == kCompressionSave) {
        cap_compression_save(settings);
        rewrite_ini(cap_compression_ini(settings));
        return;
    }
    cap_compression_save(cap_compression_settings());
}

void cap_config_dialog() {
    const ScopedValue<HelpBook> book = help_book(kConfigBook);
    const InputSetup before = cap_input_setup();
    FormRecord form = config_form(before);
    point_help_at_topic(form);
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &form);
    for (int index = kCamera; index <= kPalScaling; ++index) {
        if (index >= kVerticalStart && index <= kBottomLines) continue;
        // The new state must be known before the picture is set up, so the toggle happens here.
        form.controls[index].set(kControlToggle, false);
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
        if (chosen == kConfigSave) {
            cap_input_save(setup);
            rewrite_ini(cap_input_ini(setup));
            return;
        }
        if (chosen == kConfigCancel) {
            cap_digitizer_setup(before);
            system_block_write_back();
            return;
        }
        cap_digitizer_setup(setup);
    }
}

void cap_digitizer_dialog() {
    const ScopedValue<HelpBook> book = help_book(kDigitiserBook);
    FormRecord form = digitizer_form();
    point_help_at_topic(form);
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &form);
    for (int index = 0; index < kPresetName; ++index) {
        form.controls[index].callback = [&form, index](ControlRecord&) {
            act_on_digitizer(form, index);
            return HookResult::Handled;
        };
    }
    show_sliders(form, cap_digitizer_read());
    const ShownForm shown(form);
    while (ui_form_run_dialog(form) != kNoControl) {
    }
}

constexpr int kCaptureTimesTop = 36;

int cap_capture_times_dialog(std::int64_t largest, std::int64_t quick, std::int64_t full) {
    const int rate = system_block().frame_rate();
    const auto time = [rate](std::int64_t frames) {
        return tc_format(static_cast<TimeCode>(std::min<std::int64_t>(frames, 2'000'000'000)), rate);
    };
    FormRecord form{.text = "High Resolution Capture Times",
                    .rect = {0, 0, 379, 191},
                    .controls = {placed(ui_button("Continue", 'C'), 24, 146, 96, 28),
                                 placed(ui_button("Quick", 'Q'), 140, 146, 96, 28),
                                 placed(ui_button("Full", 'F'), 256, 146, 96, 28)},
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
        const std::string name = slot < program.names.size() ? fit_width(program.names[slot], 20) : "";
        lines.push_back(format_text("%03d %s %s", number, letters.c_str(), name.c_str()));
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
    const std::int64_t per_frame =
        (settings.video ? cap_compression_settings().frame_budget : 0) +
        block.audio_bytes_per_frame *
            ((settings.audio ? 1 : 0) + (settings.audio && settings.stereo ? 1 : 0));
    std::vector<std::string> lines;
    int best = 0;
    for (int drive = 2; drive < block.last_drive && drive < 26; ++drive) {
        const std::int64_t bytes = program.free_bytes[static_cast<std::size_t>(drive)];
        const char letter = static_cast<char>('A' + drive);
        if (bytes > program.free_bytes[static_cast<std::size_t>(best + 2)]) best = drive - 2;
        if (bytes < 0) {
            lines.push_back(format_text("%c Not Used", letter));
            continue;
        }
        const auto frames = static_cast<TimeCode>(
            std::min<std::int64_t>(bytes / std::max<std::int64_t>(per_frame, 1), 2'000'000'000));
        const TimeCodeFields time = tc_split(frames, block.frame_rate());
        lines.push_back(format_text("%c %02d:%02d:%02d:00", letter, time.hours, time.minutes, time.seconds));
    }
    if (lines.size() <= 1) return 'C';
    // Its one button takes the line chosen; Esc keeps the drive with the most room.
    const std::optional<int> chosen = ui_list_pick(
        {.title = "Select Drive", .width = 14, .buttons = {ui_button("Okay", 'O')}}, lines, best);
    return static_cast<char>('C' + chosen.value_or(best));
}

namespace {

// A drive letter of the drives panel: picked by the room on each drive, or typed.
void change_drive(CaptureProgram& program, FormRecord& form, int index) {
    CaptureSettings& settings = program.settings;
    const bool video = index == 0 || index == 2;
    if (program.appending) {
        beep();
    } else if (index < 2) {
        const char letter = cap_pick_drive(program);
        if (video)
            settings.drives[0] = letter;
        else
            settings.drives[1] = settings.drives[2] = letter;
    } else {
        const std::string& typed = form.controls[index].text();
        const char letter = typed.empty() ? ' ' : to_upper(typed[0]);
        if (letter >= 'C' && letter < 'A' + system_block().last_drive) {
            if (video)
                settings.drives[0] = letter;
            else
                settings.drives[1] = settings.drives[2] = letter;
        } else {
            beep();
        }
    }
    form.controls[2].text() = std::string(1, settings.drives[0]);
    form.controls[3].text() = std::string(1, settings.drives[1]);
    ui_form_draw(form);
}

}  // namespace

void cap_drives_panel(CaptureProgram& program) {
    const CaptureSettings& settings = program.settings;
    FormRecord form{
        .text = "Select New Drive(s)",
        .rect = {0, 0, 279, 151},
        .controls = {placed(ui_button("Video", 'V').without(kControlEndsDialog), 24, 40, 88, 26),
                     placed(ui_button("Audio", 'A').without(kControlEndsDialog), 24, 76, 88, 26),
                     placed(ui_text_field("Drive", std::string(1, settings.drives[0]), 1).key('1'), 200, 42,
                            24, kFieldHeight),
                     placed(ui_text_field("Drive", std::string(1, settings.drives[1]), 1).key('2'), 200, 78,
                            24, kFieldHeight),
                     placed(ui_button("Okay", 'O'), 96, 114, 88, 26)}};
    const ScopedValue<FormRecord*> typing(cap_typing_form(), &form);
    for (int index = 0; index < 4; ++index) {
        form.controls[index].callback = [&program, &form, index](ControlRecord&) {
            change_drive(program, form, index);
            return HookResult::Handled;
        };
    }
    // A click outside does not close the panel: only Esc, or Okay, does.
    const ShownForm shown(form);
    while (ui_form_run_dialog(form) == kNoControl && !ui_event_last().is(Key::Esc)) {
    }
}

}  // namespace kestrel
