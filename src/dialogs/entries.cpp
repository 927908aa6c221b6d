/*
 * Asks for text, file numbers and time codes in one-field forms, and edits lengths directly on the
 * screen. Plain text is left to the form's own loop, while time codes and lengths run their own
 * event loops: each event goes to a TimeDigits, and typing_after decides whether typing ends. A
 * file number is a text entry repeated until it parses. Values pass in and out as frame counts or
 * optionals, where an empty optional means that the user backed out.
 */
#include "dialogs/entries.h"

#include <cstdlib>

#include "base/text.h"
#include "dialogs/time_digits.h"
#include "edl/storage/edl_table.h"
#include "media/system_block.h"
#include "platform/machine/speaker.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kField = 0;
constexpr int kButton = 1;
constexpr int kTimeCodeFieldLength = 12;
constexpr int kFileNumberLength = 3;
constexpr int kHighestFileNumber = 999;
// Where the pointer goes when the digits are left for the buttons: inside the button's top left corner.
constexpr int kButtonPointerInset = 12;

FormRecord entry_form(const EntryPrompt& prompt, std::string_view text, int length) {
    return {.text = prompt.title,
            .controls = {ui_text_field(prompt.label, text, length).help(prompt.help_topic),
                         ui_button(prompt.button, 'E').help(prompt.help_topic)}};
}

enum class Typing { GoesOn, Accepted, Abandoned };

// A press ends the typing wherever it lands; its place decides only between Accepted and
// Abandoned. type_digits stops on both alike, whereas tc_edit_length keeps the old value on
// Abandoned.
Typing typing_after(const InputEvent& event, const UiRect& field) {
    if (event.is(Key::Enter)) return Typing::Accepted;
    if (event.is(Key::Esc)) return Typing::Abandoned;
    if (!event.is_press()) return Typing::GoesOn;
    return field.contains(ui_pointer_pos()) ? Typing::Accepted : Typing::Abandoned;
}

void show_digits(ControlRecord& field, const TimeDigits& digits, char mark) {
    field.text() = digits.text() + mark;
    ui_control_draw(field);
}

// Gives the event that ended the typing.
InputEvent type_digits(ControlRecord& field, TimeDigits& digits, char mark) {
    InputEvent event;
    do {
        show_digits(field, digits, mark);
        event = ui_event_wait();
        // This loop waits for events itself, so it has to call the help hook with its field.
        ui_help_hook(&field);
        digits.take(event);
    } while (typing_after(event, field.rect) == Typing::GoesOn);
    // A blank takes the place of the typing mark, which shows that the digits no longer have the
    // keyboard.
    show_digits(field, digits, ' ');
    return event;
}

void draw_length_text(const LengthField& field, bool negative, const std::string& digits) {
    const std::string sign = field.has_sign ? (negative ? "-" : " ") : "";
    ui_paint_rect(field.rect, ui_style_back(field.style));
    ui_use_style(field.style);
    ui_msgline_draw(sign + digits, field.rect);
}

}  // namespace

std::optional<std::string> dialog_text_entry(const EntryPrompt& prompt, std::string_view initial,
                                             int length) {
    FormRecord form = entry_form(prompt, initial, length);
    // Leaving by any control counts as acceptance; kNoControl alone is a cancel.
    if (ui_form_run_entry(form, prompt.x, prompt.y) == kNoControl) return std::nullopt;
    return form.controls[kField].text();
}

std::optional<TimeCode> dialog_timecode_entry(const EntryPrompt& prompt, char typing_mark) {
    FormRecord form = entry_form(prompt, "", kTimeCodeFieldLength);
    ui_form_build_entry(form);
    const ShownForm shown(form, prompt.x, prompt.y);
    const ScopedValue options(ui_loop_settings().options, kLoopEntryForm);
    TimeDigits digits(TimeDigits::kFullTimeCode, system_block().frame_rate());
    const UiRect& button = form.controls[kButton].rect;
    // Typing and button selection alternate here. The digits live outside the loop, so going back
    // to the field resumes with what was typed.
    while (true) {
        const InputEvent last = type_digits(form.controls[kField], digits, typing_mark);
        // A press straight on the button accepts at once. Any other ending, Esc included, goes on
        // to the button selection below.
        if (last.is_press() && button.contains(ui_pointer_pos())) return digits.value();
        ui_pointer_move({button.left + kButtonPointerInset, button.top + kButtonPointerInset});
        const int chosen = ui_form_select_dialog(form);
        if (chosen == kField) continue;
        // Enter accepts even when the selection returned something other than the button, so it is
        // looked up in the last event.
        if (chosen == kButton || ui_event_last().is(Key::Enter)) return digits.value();
        return std::nullopt;
    }
}

std::optional<int> parse_file_number(std::string_view text) {
    const std::optional<int32_t> number = parse_int(text);
    // The range check turns away what parses but is no file number, such as -5.
    if (!number || *number < 0 || *number > kHighestFileNumber) return std::nullopt;
    return *number;
}

std::optional<int> menu_number_entry(std::string_view title, std::string_view label, EdlCheck check,
                                     int help_topic) {
    const EntryPrompt prompt{
        .title = std::string(title), .label = std::string(label), .help_topic = help_topic};
    std::optional<int> number;
    // Unusable text beeps and brings the dialog back with "000", not with the rejected text.
    while (!number) {
        const std::optional<std::string> text = dialog_text_entry(prompt, "000", kFileNumberLength);
        if (!text) return std::nullopt;
        number = parse_file_number(*text);
        if (!number) sys_beep();
    }
    const bool warn = check == EdlCheck::WarnIfItExists && edl_exists(*number);
    // Refusing the warning gives the caller the same empty result as cancelling the entry; the
    // number is not asked for again.
    if (warn && ui_confirm_box("Warning:", "EDL already exists") != BoxAnswer::Okay) return std::nullopt;
    return number;
}

std::optional<TimeCode> menu_timecode_entry(std::string_view title, int help_topic) {
    return dialog_timecode_entry({.title = std::string(title), .label = "Timecode", .help_topic = help_topic},
                                 '*');
}

void tc_draw_length(const LengthField& field, int32_t frames) {
    const int rate = system_block().frame_rate();
    // Without a sign a negative length is drawn as zero: -5 shows 0 there, but "-" and 5 in a
    // signed field.
    const int32_t shown = field.has_sign ? std::abs(frames) : std::max(frames, 0);
    const TimeDigits digits(field.digits, rate, shown);
    // A value that needs another digit gets it, rather than being shown wrong.
    const bool fits = digits.value() == shown;
    draw_length_text(field, frames < 0, (fits ? digits : TimeDigits(field.digits + 1, rate, shown)).text());
}

int32_t tc_edit_length(const LengthField& field, int32_t frames) {
    // The digits hold the magnitude only; the sign is kept apart in `negative` and joined to it
    // again on acceptance.
    TimeDigits digits(field.digits, system_block().frame_rate(), std::abs(frames));
    bool negative = frames < 0 && field.has_sign;
    Typing typing = Typing::GoesOn;
    while (typing == Typing::GoesOn) {
        // The text repaints its background on each pass, so the inversion that follows starts from
        // the normal colours and does not toggle.
        draw_length_text(field, negative, digits.text());
        ui_invert_rect(field.rect);
        const InputEvent event = ui_event_wait();
        digits.take(event);
        // '-' sets the sign and '+' clears it, at any point in the typing. In a field without a
        // sign both leave it positive.
        if (event.is_char('-') || event.is_char('+')) negative = field.has_sign && event.is_char('-');
        typing = typing_after(event, field.rect);
    }
    if (typing == Typing::Accepted) frames = negative ? -digits.value() : digits.value();
    // Redraws in normal colours, which removes the inversion and, after Abandoned, brings back the
    // old value.
    tc_draw_length(field, frames);
    return frames;
}

}  // namespace kestrel
