// "Create Online Disk": the settings of a list, then the list itself, and a fresh main menu or the viewer.
#include <array>

#include "base/text.h"
#include "dialogs/edl_picker.h"
#include "dialogs/menu_program.h"
#include "dialogs/time_digits.h"
#include "mainmenu/online/online_command.h"
#include "mainmenu/online/online_writer.h"
#include "mainmenu/services.h"
#include "media/system_block.h"
#include "ui/forms/named_controls.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Width and height of each radio and check mark; the label is not part of it.
constexpr int kMark = 20;
constexpr int kFieldHeight = 22;

// The values are used as positions in the form's controls. A control that is there at every rate
// must go before DropFrame, or it would be cut off together with the time code's choices.
enum class OnlineControl {
    MultipleLevels,
    SingleLevel,
    Untraced,
    PreRead,
    BRollEdl,
    ReferenceBRolls,
    Video,
    Audio,
    Overlays,
    BlackAudio,
    ColorFrame,
    ViewEdl,
    ListName,
    Format,
    Edl,
    Drive,
    StartTime,
    Begin,
    DropFrame,  // the time code's choices, where the rate has a drop-frame count; the form ends before them
    NonDrop,
    Count,
};

// The eight digits of the time, with the mark that follows them: '*' while they are being typed.
std::string onl_start_time_text(TimeCode frames, int rate, char mark = ' ') {
    // The text has the same length with either mark, so the blank overwrites a '*' when typing
    // ends.
    return TimeDigits(TimeDigits::kFullTimeCode, rate, frames).text() + mark;
}

void onl_show_start_time(ControlRecord& field, TimeCode frames, int rate) {
    field.text() = onl_start_time_text(frames, rate);
    ui_control_draw(field);
}

// Typed digits enter at the right; Enter keeps the time, Esc or a press outside the field leaves it.
void onl_edit_start_time(ControlRecord& field, TimeCode& frames, int rate) {
    // The typing goes into a copy. The caller's value changes on Enter alone, and the last line
    // draws the field from that value, which brings the old time back after Esc.
    TimeDigits digits(TimeDigits::kFullTimeCode, rate, frames);
    while (true) {
        field.text() = digits.text() + '*';
        ui_control_draw(field);
        const InputEvent event = ui_event_wait();
        if (event.is(Key::Enter)) {
            frames = digits.value();
            break;
        }
        // A press inside the field doesn't end the typing and is passed on to the digits like a
        // key.
        if (event.is(Key::Esc) || (event.is_press() && !field.rect.contains(ui_pointer_pos()))) break;
        digits.take(event);
    }
    onl_show_start_time(field, frames, rate);
}

ControlRecord mark(ControlRecord control, int x, int y) {
    // Marks don't end the dialog. Their state is read from the form when some other control does.
    return ui_placed(control.without(kControlEndsDialog), x, y, kMark, kMark);
}

std::string format_label(const OnlineEdlOptions& options) {
    return "Format: " + std::string(trim(onl_format_short_name(options.format)));
}

// Builds the form from the options, so that it opens with the saved choices. The text and the two
// marks for time code appear only if with_timecode is true.
FormRecord online_form(const OnlineEdlOptions& o, int rate, bool with_timecode) {
    // Marks with the same group number exclude each other: 1 is the trace, 2 the effects and 3 the
    // time code.
    const auto radio = [](std::string_view label, HotKey key, int group, bool on, int x, int y) {
        return mark(ui_radio_item(label, key, on).in_group(group), x, y);
    };
    const auto check = [](std::string_view label, HotKey key, bool on, int x, int y) {
        return mark(ui_check_item(label, key, on), x, y);
    };
    using enum OnlineControl;
    FormRecord form{.text = "Create Online Disk", .rect = {0, 0, 599, 335}};
    form.text_items = {{16, 44, "Trace Options"}, {200, 44, "SPFX Options"}, {16, 156, "Include Options"}};
    if (with_timecode) form.text_items.push_back({392, 208, "Timecode Options"});
    // The last argument is the number of controls to keep, 18 without the time code's choices and
    // 20 with them. As those two come last, the positions of the others don't change.
    form.controls = ui_controls_by_name<OnlineControl>(
        {{MultipleLevels, radio("Multiple Levels", 'M', 1, o.trace == TraceOption::MultipleLevels, 16, 56)},
         {SingleLevel, radio("Single Level", 'S', 1, o.trace == TraceOption::SingleLevel, 16, 82)},
         {Untraced, radio("Untraced", 'U', 1, o.trace == TraceOption::Untraced, 16, 108)},
         {PreRead, radio("Pre-read", 'P', 2, o.effects == SpecialEffectOption::PreRead, 200, 56)},
         {BRollEdl, radio("B-roll EDL", 'B', 2, o.effects == SpecialEffectOption::BRollEdl, 200, 82)},
         {ReferenceBRolls,
          radio("Reference B-rolls", 'R', 2, o.effects == SpecialEffectOption::ReferenceBRolls, 200, 108)},
         {Video, check("Video", 'V', o.video, 16, 168)},
         {Audio, check("Audio", 'A', o.audio, 16, 194)},
         {Overlays, check("Overlays", 'O', o.overlays, 16, 220)},
         {BlackAudio, check("Black Audio", 'k', !o.leave_out_black_audio, 16, 246)},
         {ColorFrame, check("Color Frame", 'C', o.color_frame, 200, 168)},
         {ViewEdl, check("View EDL", 'w', o.view, 200, 194)},
         {ListName,
          ui_placed(ui_text_field("List name", o.list_name, 12).key('L'), 480, 56, 104, kFieldHeight)},
         {Format, ui_placed(ui_button(format_label(o), 'F'), 392, 90, 192, 26)},
         {Edl, ui_placed(ui_button(format_text("EDL %03d", o.edl_number), 'E'), 392, 124, 92, 26)},
         {Drive, ui_placed(ui_button(format_text("Drive %c:", o.floppy), 'i'), 492, 124, 92, 26)},
         {StartTime, ui_placed(ui_text_field("Start Time", onl_start_time_text(o.start_time, rate), 12)
                                   .key('T')
                                   .without(kControlEditOnSelect),
                               480, 168, 104, kFieldHeight)},
         {Begin, ui_placed(ui_button("Begin", 'g'), 252, 292, 96, 28)},
         {DropFrame, radio("Drop frame", 'D', 3, o.drop_frame, 392, 220)},
         {NonDrop, radio("Non-drop frame", 'N', 3, !o.drop_frame, 392, 246)}},
        with_timecode ? Count : DropFrame);
    return form;
}

// Returns the value of the first listed mark that is on, and the fallback if none is.
template <typename Value>
Value chosen_of(const FormRecord& form, std::initializer_list<std::pair<OnlineControl, Value>> items,
                Value fallback) {
    for (const auto& [name, value] : items) {
        if (form.controls[index_of(name)].is_on()) return value;
    }
    return fallback;
}

// The marks and fields of the form, over the choices made by its buttons.
void read_form(const FormRecord& form, OnlineEdlOptions& o, bool with_timecode) {
    using enum OnlineControl;
    const auto& c = form.controls;
    // The third choice of the group is the fallback, so its own mark needs no look.
    o.trace = chosen_of(form, {{SingleLevel, TraceOption::SingleLevel}, {Untraced, TraceOption::Untraced}},
                        TraceOption::MultipleLevels);
    o.effects =
        chosen_of(form, {{PreRead, SpecialEffectOption::PreRead}, {BRollEdl, SpecialEffectOption::BRollEdl}},
                  SpecialEffectOption::ReferenceBRolls);
    o.video = c[index_of(Video)].is_on();
    o.audio = c[index_of(Audio)].is_on();
    o.overlays = c[index_of(Overlays)].is_on();
    // The mark says to include black audio while the option says to leave it out, so the sense is
    // turned round here and when the form is built.
    o.leave_out_black_audio = !c[index_of(BlackAudio)].is_on();
    o.color_frame = c[index_of(ColorFrame)].is_on();
    o.view = c[index_of(ViewEdl)].is_on();
    // Taken as typed; run_form checks the name when Begin is chosen. The start time is not read
    // here, because its callback writes straight into the options.
    o.list_name = c[index_of(ListName)].text();
    // The test of with_timecode must come first: without it the form has no DropFrame control, and
    // the index would run past the end.
    o.drop_frame = with_timecode && c[index_of(DropFrame)].is_on();
}

// Puts back what the buttons may have changed. The marks are left out, since read_form has just
// taken the options from them.
void show_choices(FormRecord& form, const OnlineEdlOptions& o, int rate) {
    using enum OnlineControl;
    auto& c = form.controls;
    c[index_of(Format)].label = format_label(o);
    c[index_of(Edl)].label = format_text("EDL %03d", o.edl_number);
    c[index_of(Drive)].label = format_text("Drive %c:", o.floppy);
    c[index_of(ListName)].text() = o.list_name;
    c[index_of(StartTime)].text() = onl_start_time_text(o.start_time, rate);
    ui_form_draw(form);
}

bool onl_choose_format(OnlineEdlOptions& o) {
    // The items stand in the order of the format values, so the position chosen in the popup
    // converts straight back to a format.
    std::array<std::string_view, kOnlineFormatCount> items;
    for (int i = 0; i < kOnlineFormatCount; ++i)
        items[i] = onl_format_menu_item(static_cast<OnlineEdlFormat>(i));
    const std::optional<int> chosen =
        menu_numbered_popup("Select Online System", items, kHelpOnLine, static_cast<int>(o.format));
    if (!chosen) return false;
    o.format = static_cast<OnlineEdlFormat>(*chosen);
    return true;
}

bool choose_edl(OnlineEdlOptions& o) {
    const std::optional<int> chosen =
        edl_select_dialog({.title = "Select On-Line EDL", .kind = EdlListKind::Edited});
    if (!chosen) return false;
    o.edl_number = *chosen;
    return true;
}

void choose_drive(OnlineEdlOptions& o) {
    const std::optional<int> chosen =
        ui_choice_box({.text = "Destination Drive", .buttons = {ui_button("B:", 'B'), ui_button("A:", 'A')}});
    // Position 0 is the first button, B:, so the order of the buttons and this test must change
    // together. A dismissed box keeps the drive.
    if (chosen) o.floppy = *chosen == 0 ? 'B' : 'A';
}

// Runs the form until Begin with something to write; false when it was dismissed.
bool run_form(OnlineEdlOptions& o) {
    using enum OnlineControl;
    const int rate = system_block().frame_rate();
    // The PAL rate has no drop-frame count, so there the form leaves out the choice.
    const bool with_timecode = rate != kPalRate;
    FormRecord form = online_form(o, rate, with_timecode);
    // The callback holds a reference to the options and changes them while the form runs, so they
    // must outlive the form. The rate is copied.
    form.controls[index_of(StartTime)].callback = [&o, rate](ControlRecord& field) {
        onl_edit_start_time(field, o.start_time, rate);
        return HookResult::Handled;
    };
    const ShownForm shown(form);
    while (true) {
        const int chosen = ui_form_run_dialog(form);
        if (chosen == kNoControl) return false;
        // Read before any button is acted on. Otherwise show_choices, at the end of the round,
        // would overwrite a newly typed list name with the old one.
        read_form(form, o, with_timecode);
        // A new format or EDL brings its default list name, which replaces a typed one. If the
        // popup is dismissed the name stays.
        if (chosen == index_of(Format) && onl_choose_format(o))
            o.list_name = onl_default_list_name(o.format, o.edl_number);
        if (chosen == index_of(Edl) && choose_edl(o))
            o.list_name = onl_default_list_name(o.format, o.edl_number);
        if (chosen == index_of(Drive)) choose_drive(o);
        if (chosen == index_of(Begin)) {
            // With none of the three included the list would have no events to show, so the form
            // stays open after the message.
            if (!o.video && !o.audio && !o.overlays) {
                ui_message_box("Cannot begin: Please include", "Video, Audio, or Overlays");
            } else if (!onl_checked_list_name(o.list_name)) {
                ui_message_box("Cannot begin: List name", "Must be one file name, as LST000.EDL");
            } else {
                return true;
            }
        }
        show_choices(form, o, rate);
    }
}

// The viewer needs a written list, the View EDL mark and a passed launch check. If one of these is
// wanting, control goes to ks1, whose argument 1 opens the Complete menu.
[[noreturn]] void hand_over(const OnlineEdlOptions& options, bool written) {
    // Either way ks1 comes back in its Complete menu, so that the next list is a key away.
    if (written && options.view && menu_check_launch("lstview"))
        sys_run_with_arg("lstview", ui_iss_current(), options.list_name);
    sys_run_with_arg("ks1", ui_iss_current(), "1");
}

}  // namespace

void onl_online_disk_dialog() {
    OnlineEdlOptions options = onl_read_options();
    // The saved options may ask for drop frame from a job at another rate.
    if (system_block().is_pal) options.drop_frame = false;
    if (!run_form(options)) return;
    // Saved before the floppy is asked for, so the choices are kept even if the user backs out
    // there.
    onl_write_options(options);
    if (ui_confirm_box("Insert Floppy", "Online Disk") != BoxAnswer::Okay) return;
    // The result can be used without a test, since run_form returns true only after the same check
    // has passed. The options saved above keep the name as it was typed.
    options.list_name = *onl_checked_list_name(options.list_name);
    bool written = false;
    {
        // The block ends the busy box before an error message opens.
        const BusyBox busy("Creating Online Disk");
        written = onl_write_online_edl(options);
    }
    // A failed list is reported but still hands over, and then always to the menu, not the viewer.
    if (!written) ui_message_box("On-Line Fails", "File Error");
    hand_over(options, written);
}

}  // namespace kestrel
