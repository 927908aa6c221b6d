// The export dialogs' common parts, and what the dialogs ask of the settings and the user.
#include "mainmenu/complete/export_form.h"

#include <algorithm>

#include "base/text.h"
#include "mainmenu/complete/export_name.h"
#include "media/system_block.h"
#include "platform/dos/path.h"
#include "platform/machine/speaker.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace export_form {
namespace {

// 44100 is tested first and 11025 second, so 22050 is the answer whenever neither is marked, even
// if no rate is marked at all.
int sample_rate_choice(const AssemblySettings& s) {
    if (s.movie.rate_44100 > 0) return kRate44100;
    return s.movie.rate_11025 > 0 ? kRate11025 : kRate22050;
}

}  // namespace

// Clearing kControlEndsDialog lets the user mark items while the form stays up.
ControlRecord mark_item(ControlRecord control, int x, int y) {
    return ui_placed(control.without(kControlEndsDialog), x, y, kMark, kMark);
}

ControlRecord radio(std::string_view label, HotKey key, int group, bool on, int x, int y) {
    return mark_item(ui_radio_item(label, key, on).in_group(group), x, y);
}

ControlRecord check(std::string_view label, HotKey key, bool on, int x, int y) {
    return mark_item(ui_check_item(label, key, on), x, y);
}

ControlRecord picture(std::string_view label, int image, HotKey key, int set, int x, int y) {
    ControlRecord control = ui_icon(image, key, set);
    control.label = std::string(label);
    return ui_placed(control, x, y, control.rect.width(), control.rect.height());
}

ControlRecord button(std::string_view label, HotKey key, int x, int y, int width) {
    return ui_placed(ui_button(label, key), x, y, width, 28);
}

// `right` is the right edge of the box, and the left edge follows from the length. With length 80
// and right 516, 40 characters show, the width is 8 * 40 + 12 = 332 and x is 184.
ControlRecord field(std::string_view label, HotKey key, std::string_view text, int length, int right, int y) {
    const int shown = std::min(length, kNameLength);
    const int width = 8 * shown + 12;
    return ui_placed(ui_text_field(label, text, shown).key(key), right - width, y, width, kFieldHeight);
}

FormRecord numbered_topics(FormRecord form, int first) {
    for (std::size_t i = 0; i < form.controls.size(); ++i)
        form.controls[i] = form.controls[i].help(first + static_cast<int>(i));
    return form;
}

void beep() {
    ui_window_write_char('\a');
}

// The trim matters because limit_field writes numbers padded with spaces, such as " 5" from "%2d".
int number_in(const ControlRecord& control) {
    return leading_int(trim(control.text()));
}

int system_rate() {
    return system_block().frame_rate();
}

// The limits are copied into the hook but `format` is kept as a pointer, so it must outlive the
// control; a string literal does.
void limit_field(ControlRecord& control, const NumberLimits& limits, const char* format) {
    control.callback = [limits, format](ControlRecord& c) {
        c.text() = format_text(format, asm_limited_number(number_in(c), limits));
        ui_control_draw(c);
        return HookResult::Handled;
    };
}

// The hook keeps a reference to `drive`, which must therefore outlive the control. An accepted
// letter is stored at once, not at Okay, and a refused one is replaced in the field by the letter
// held before.
void drive_field(ControlRecord& control, char& drive) {
    control.callback = [&drive](ControlRecord& c) {
        // An empty field counts as a space, which sorts before 'A' and is refused like any other
        // wrong letter.
        const char typed = c.text().empty() ? ' ' : c.text()[0];
        if (const std::optional<char> accepted =
                asm_accepted_drive(typed, system_block().last_drive_letter()))
            drive = *accepted;
        else
            beep();
        c.text() = std::string(1, drive);
        ui_control_draw(c);
        return HookResult::Handled;
    };
}

// A control that is not in `ends` only starts another round, so callers see nothing but their own
// buttons or kNoControl.
int run_until(FormRecord& form, std::initializer_list<int> ends) {
    while (true) {
        const int chosen = ui_form_run_dialog(form);
        if (chosen == kNoControl || std::find(ends.begin(), ends.end(), chosen) != ends.end()) return chosen;
    }
}

int run_until_beeping(FormRecord& form, std::initializer_list<int> ends) {
    // The hook in force is copied before the new one takes its place. The new hook passes on to
    // this copy; reading the setting at that moment would find the new hook itself and call it
    // without end.
    const EventHook outer = ui_loop_settings().event_hook;
    const ScopedValue beeping(ui_loop_settings().event_hook, EventHook([&form, outer](ControlRecord* under) {
                                  const bool on_greyed = std::any_of(
                                      form.controls.begin(), form.controls.end(), [](const ControlRecord& c) {
                                          return !c.enabled() && c.rect.contains(ui_pointer_pos());
                                      });
                                  if (!under && ui_event_last().is_press() && on_greyed) {
                                      sys_beep();
                                      return HookResult::Handled;
                                  }
                                  return outer ? outer(under) : HookResult::Pass;
                              }));
    return run_until(form, ends);
}

bool name_accepted(const FormRecord& form, int name_control) {
    const std::optional<ResultBox> refusal = asm_export_name_refusal(form.controls[name_control].text());
    if (refusal) ui_message_box(refusal->heading, refusal->text);
    return !refusal;
}

// Only Okay has its name checked. Cancel and kNoControl return at once, so a refused name cannot
// hold the user in the form.
int run_until_named(FormRecord& form, int okay, int cancel, int name_control, bool beeping) {
    while (true) {
        const int chosen =
            beeping ? run_until_beeping(form, {okay, cancel}) : run_until(form, {okay, cancel});
        if (chosen != okay || name_accepted(form, name_control)) return chosen;
    }
}

void enable_control(FormRecord& form, int index, bool on) {
    ControlRecord& control = form.controls[index];
    // ui_control_toggle_enabled flips the state, so a control that is already as wanted must be
    // left alone or it would turn the wrong way.
    if (control.enabled() == on) return;
    if (form.shown)
        ui_control_toggle_enabled(control);
    else
        control.set(kControlEnabled, on);
}

// Reads only s.movie, so the marks of a form must be kept there first. Without a 16 bit mark the
// size is 8.
void take_sound_choices(AssemblySettings& s) {
    s.export_mono = s.movie.mono > 0;
    s.sample_rate_index = sample_rate_choice(s);
    s.sample_bits = s.movie.bits_16 > 0 ? 16 : 8;
}

// previous_ is declared before set_ and so is initialised first, which records the current set
// before the load can change it. A failed load shows the box here, and callers have only to test
// loaded().
CaptureIcons::CaptureIcons()
    : previous_(ui_iss_current()), set_(ui_iss_load(dos_support_path(kCaptureIcons))) {
    if (!loaded()) ui_message_box("Error: Icons not loaded.", dos_support_path(kCaptureIcons));
}

CaptureIcons::~CaptureIcons() {
    if (set_ != kNoImageSet) ui_iss_free(set_);
    if (previous_ != kNoImageSet) ui_iss_select(previous_);
}

}  // namespace export_form

CaptureLook::CaptureLook() {
    ui_load_look("KSCAPTC.ATT");
}

CaptureLook::~CaptureLook() {
    ui_load_look("KSC.ATT");
}

// With limits {32, 256, true}, 0 gives 256, 5 gives 32 and 300 gives 256. `low` must not exceed
// `high`, as std::clamp requires.
int asm_limited_number(int typed, const NumberLimits& limits) {
    if (typed == 0 && limits.zero_is_high) return limits.high;
    return std::clamp(typed, limits.low, limits.high);
}

// Case does not matter: with 'E' as the last drive, 'c' gives 'C', while 'a' and 'F' give nothing.
std::optional<char> asm_accepted_drive(char typed, char last_drive) {
    const char letter = to_upper(typed);
    if (letter <= 'A' || letter > to_upper(last_drive)) return std::nullopt;
    return letter;
}

std::optional<int> asm_pick_sampling_rate(int x, int y) {
    // The position picked is returned as the rate's index, so these lines must stay in the order
    // of kExportSampleRates. Each bps figure is four times its rate, as 4 * 22050 = 88200.
    const std::vector<std::string> rates = {
        "44100 Hz (176400 bps)", "33075 Hz (132300 bps) AVK Rate", "31129 Hz (124516 bps) AVK/AVSS Rate",
        "22050 Hz (88200 bps)",  "11025 Hz (44100 bps)",           "8268 Hz (33072 bps) AVK Rate"};
    return ui_list_pick({.title = "Sampling Rate", .lines = 7, .width = 38, .x = x, .y = y}, rates,
                        kRate31129);
}

}  // namespace kestrel
