#include "ui/boxes/boxes.h"

#include <algorithm>
#include <array>

#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/text_lines.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/last_error.h"
#include "ui/screen/save_under.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

constexpr std::size_t kMostBusyBoxes = 8;
constexpr int kGaugeHeight = 20;
constexpr int kNarrowButton = 64;
constexpr int kWideButton = 88;

struct BoxState {
    std::vector<int> busy;  // the save-under slots of the busy boxes shown, the last on top
};

BoxState& state() {
    return machine_local<BoxState>();
}

int w() {
    return ui_char_width();
}

int h() {
    return ui_line_height();
}

// The first button of a box also answers to Enter.
ControlRecord box_button(std::string_view label, char hot_key, bool first) {
    ControlRecord button = ui_button(label, HotKey(hot_key, first ? kHotKeyAlsoEnter : 0));
    button.look = Look::Button;
    button.style = kStyleButton;
    button.flags = kControlEnabled | kControlHighlight | kControlEndsDialog;
    button.navigation = kNavAll;
    button.group = 0;
    return button;
}

// The corner of a box of that size at (x, y), where kCentred centres it on that axis in the client area.
UiPoint corner_in_client(int x, int y, int width, int height) {
    const UiRect client = ui_client_rect();
    return {x == kCentred ? client.left + (client.width() - width) / 2 : x,
            y == kCentred ? client.top + (client.height() - height) / 2 : y};
}

int lines_of(std::string_view text) {
    return static_cast<int>(ui_text_lines(text).size());
}

// Draws the message's lines as one block centred in the form, each line starting at the block's left.
void draw_message(const FormRecord& form, std::string_view message, int first_base_line) {
    const Port saved = gfx_port();
    ui_use_style(kStyleBox);
    const int x = (form.rect.left + form.rect.right - ui_text_longest_line(message) * w()) / 2;
    int y = form.rect.top + first_base_line;
    for (const std::string_view line : ui_text_lines(message)) {
        ui_draw_text({x, y}, line);
        y += h();
    }
    gfx_port() = saved;
}

BoxAnswer run_message_box(int x, int y, std::string_view heading, std::string_view message,
                          std::vector<ControlRecord> buttons) {
    const int n = static_cast<int>(buttons.size());
    const int width = std::max({(ui_text_longest_line(heading) + 2) * w(),
                                (ui_text_longest_line(message) + 2) * w(), (9 * n + 1) * w()});
    const int heading_lines = lines_of(heading);
    const int t = heading_lines + (heading_lines > 0 ? 2 : 1);
    const int height = (lines_of(message) + t + 3) * h() + h() / 2;
    FormRecord form{.text = std::string(heading), .controls = ControlList(std::move(buttons))};
    if (!ui_form_build_message(form, width, height)) return BoxAnswer::Dismissed;
    form.style = kStyleBox;
    if (!ui_form_show(form, x, y)) return BoxAnswer::Dismissed;
    draw_message(form, message, h() * (t + 1) - 1);
    int chosen = kNoControl;
    for (;;) {
        chosen = ui_form_select(form.controls.slice(0, form.controls.count()));
        if (chosen != kNoControl || !ui_event_in_dialog(form.rect)) break;
    }
    ui_form_hide(form);
    return chosen == kNoControl ? BoxAnswer::Dismissed : static_cast<BoxAnswer>(ui_selected_index(chosen));
}

void draw_busy_box(const UiRect& box, std::string_view text) {
    ui_draw_label_box(box, "", kStyleBox);
    const Port saved = gfx_port();
    ui_use_style(kStyleBox);
    int y = box.top + 2 * h() - 1;
    for (const std::string_view line : ui_text_lines(text)) {
        ui_draw_text({box.left + w(), y}, line);
        y += h();
    }
    gfx_port() = saved;
}

int longest_label(std::span<const ControlRecord> controls) {
    int longest = 0;
    for (const ControlRecord& control : controls)
        longest = std::max(longest, ui_text_longest_line(control.label));
    return longest;
}

// The characters of a gauge's labels up to its third colon.
int ticks_length(std::string_view ticks) {
    int colons = 0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i] == ':' && ++colons == 3) return static_cast<int>(i);
    }
    return static_cast<int>(ticks.size());
}

}  // namespace

std::vector<ControlRecord> ui_msgbox_buttons(ButtonPair pair) {
    switch (pair) {
        case ButtonPair::NormalReverse:
            return {box_button("Normal ", 'N', true), box_button("Reverse", 'R', false)};
        case ButtonPair::YesNo: return {box_button(" Yes ", 'Y', true), box_button(" No ", 'N', false)};
        default: return {box_button(" Okay ", 'O', true), box_button("Cancel", 'C', false)};
    }
}

BoxAnswer ui_message_box(int x, int y, std::string_view heading, std::string_view message) {
    std::vector<ControlRecord> buttons = ui_msgbox_buttons(ButtonPair::OkayCancel);
    buttons.resize(1);
    return run_message_box(x, y, heading, message, std::move(buttons));
}

BoxAnswer ui_message_box(std::string_view heading, std::string_view message) {
    return ui_message_box(kCentred, kCentred, heading, message);
}

BoxAnswer ui_confirm_box(int x, int y, std::string_view heading, std::string_view message,
                         ButtonPair buttons) {
    return run_message_box(x, y, heading, message, ui_msgbox_buttons(buttons));
}

BoxAnswer ui_confirm_box(std::string_view heading, std::string_view message) {
    return ui_confirm_box(kCentred, kCentred, heading, message);
}

BoxAnswer ui_yes_no_box(int x, int y, std::string_view heading, std::string_view message) {
    return run_message_box(x, y, heading, message, ui_msgbox_buttons(ButtonPair::YesNo));
}

BoxAnswer ui_yes_no_box(std::string_view heading, std::string_view message) {
    return ui_yes_no_box(kCentred, kCentred, heading, message);
}

std::optional<int> ui_choice_box(const ChoiceBox& box) {
    std::vector<ControlRecord> buttons = box.buttons;
    for (ControlRecord& button : buttons) {
        button.set(kControlEndsDialog);
        if (button.user_value == 0) button.user_value = box.help_topic;
    }
    const int n = static_cast<int>(buttons.size());
    const int button_width =
        std::max(box.wide ? kWideButton : kNarrowButton, (longest_label(buttons) + 2) * w());
    const int pitch = ui_style_outer_rect({0, 0, button_width - 1, 0}, kStyleButton).width() + 4;
    const int width = std::max({(ui_text_longest_line(box.text) + 2) * w(), n * pitch + w(), box.width});
    FormRecord form{.text = box.text, .controls = ControlList(std::move(buttons))};
    if (!ui_form_build_message(form, width, box.height)) return std::nullopt;
    form.style = kStyleBox;
    // Every button of the row as wide as the box asks, the row centred.
    int x = form.rect.left + (form.rect.width() - (n - 1) * pitch - button_width) / 2;
    for (ControlRecord& button : form.controls) {
        button.rect = {x, button.rect.top, x + button_width - 1, button.rect.bottom};
        x += pitch;
    }
    if (!ui_form_show(form, box.x, box.y)) return std::nullopt;
    const int chosen = ui_form_select_dialog(form);
    ui_form_hide(form);
    if (chosen == kNoControl) return std::nullopt;
    return ui_selected_index(chosen);
}

FieldExit ui_input_box(int x, int y, std::string_view prompt, std::string& text, int length) {
    const int prompt_lines = lines_of(prompt);
    const int width = std::max((length + 2) * w() + 4, (ui_text_longest_line(prompt) + 2) * w() + 4);
    const int height = (prompt_lines + 3 + (prompt_lines > 0 ? 1 : 0)) * h();
    const UiRect box = UiRect::sized(corner_in_client(x, y, width, height), width, height);
    const int saved = ui_saveunder_save(ui_style_outer_rect(box, kStyleEntryForm));
    ui_draw_label_box(box, prompt, kStyleEntryForm);
    const int field_width = length * w() + 2;
    const int field_left = box.left + (width - field_width) / 2;
    const UiRect field{field_left, box.bottom - 2 * h() - 1, field_left + field_width - 1, box.bottom - h()};
    ui_draw_label_box(field, "", kStyleTextField);
    // The field's colour reaches out to its frame, where the overwrite caret is drawn.
    ui_paint_rect(field.grown(ui_style_entry(kStyleTextField).face_inset), ui_style_back(kStyleTextField));
    const FieldExit exit = ui_field_edit(field.left + 2, field.bottom - 1, text, length, kStyleTextField);
    ui_saveunder_restore(saved);
    return exit;
}

bool ui_busy_push(int x, int y, std::string_view text) {
    BoxState& boxes = state();
    if (boxes.busy.size() >= kMostBusyBoxes) {
        ui_set_error_code(UiError::TooManyBusyBoxes);
        return false;
    }
    const int width = (ui_text_longest_line(text) + 2) * w();
    const int height = (lines_of(text) + 2) * h();
    const UiRect box = UiRect::sized(corner_in_client(x, y, width, height), width, height);
    boxes.busy.push_back(ui_saveunder_save(ui_style_outer_rect(box, kStyleBox)));
    draw_busy_box(box, text);
    return true;
}

void ui_busy_pop() {
    BoxState& boxes = state();
    if (boxes.busy.empty()) return;
    ui_saveunder_restore(boxes.busy.back());
    boxes.busy.pop_back();
}

ProgressBox::ProgressBox(int x, int y, std::string_view heading, std::string_view ticks) {
    const int width =
        std::max({(ui_text_longest_line(heading) + 2) * w(), (ticks_length(ticks) + 6) * w(), 16 * w()});
    const int height = (lines_of(heading) + 5) * h() + kGaugeHeight;
    ControlRecord gauge;
    gauge.label = std::string(ticks);
    gauge.style = kStyleGaugeAcross;
    gauge.flags = 0;
    const int bottom = height - 1 - h();
    ui_gauge_setup(gauge, {w() - 1, bottom - kGaugeHeight + 1, width - w() - 1, bottom}, Orientation::Across);
    ui_gauge_set_percent(gauge, 1, Redraw::No);
    form_.text = std::string(heading);
    form_.style = kStyleBox;
    form_.rect = {0, 0, width - 1, height - 1};
    form_.controls = ControlList({gauge});
    ui_form_show(form_, x, y);
}

ProgressBox::~ProgressBox() {
    if (form_.shown) ui_form_hide(form_);
}

void ProgressBox::set(int percent) {
    if (form_.shown) ui_gauge_set_percent(form_.controls[0], std::clamp(percent, 0, 100));
}

}  // namespace kestrel
