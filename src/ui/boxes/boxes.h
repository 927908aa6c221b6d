// The standard boxes: message, confirmation, choice, input, busy and progress. Each restores the screen when
// it goes. (x, y) is the top left corner, or kCentred; the forms without a position are centred.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/forms/field.h"
#include "ui/forms/form.h"
#include "ui/forms/layout.h"

namespace kestrel {

enum class BoxAnswer {
    Dismissed = -1,  // Esc, or a press outside the box
    Okay = 0,
    Cancel = 1,
    Yes = 0,
    No = 1,
    Normal = 0,
    Reverse = 1,
};

enum class ButtonPair { OkayCancel, NormalReverse, YesNo };

std::vector<ControlRecord> ui_msgbox_buttons(ButtonPair pair = ButtonPair::OkayCancel);

BoxAnswer ui_message_box(int x, int y, std::string_view heading, std::string_view message);
BoxAnswer ui_message_box(std::string_view heading, std::string_view message);
BoxAnswer ui_confirm_box(int x, int y, std::string_view heading, std::string_view message,
                         ButtonPair buttons = ButtonPair::OkayCancel);
BoxAnswer ui_confirm_box(std::string_view heading, std::string_view message);
BoxAnswer ui_yes_no_box(int x, int y, std::string_view heading, std::string_view message);
BoxAnswer ui_yes_no_box(std::string_view heading, std::string_view message);

// A question over one row of buttons.
struct ChoiceBox {
    std::string text{};
    std::vector<ControlRecord> buttons{};
    int help_topic = 0;  // for the buttons that have none of their own
    int x = kCentred;
    int y = kCentred;
    bool wide = false;  // 88 pixels for each button in place of 64
    // At least this size; by default just large enough for the text and the buttons.
    int width = kFitted;
    int height = kFitted;
};

// The index of the button chosen; nothing after Esc or a press outside.
std::optional<int> ui_choice_box(const ChoiceBox& box);

FieldExit ui_input_box(int x, int y, std::string_view prompt, std::string& text, int length);

// Busy boxes stack, up to eight. A ninth is refused, and must not be popped.
bool ui_busy_push(int x, int y, std::string_view text);
void ui_busy_pop();

// Shows a busy box until the end of the block.
class BusyBox {
public:
    explicit BusyBox(std::string_view text) : BusyBox(kCentred, kCentred, text) {}
    BusyBox(int x, int y, std::string_view text) : shown_(ui_busy_push(x, y, text)) {}
    ~BusyBox() {
        if (shown_) ui_busy_pop();
    }
    BusyBox(const BusyBox&) = delete;
    BusyBox& operator=(const BusyBox&) = delete;

private:
    bool shown_;
};

// Shows a gauge under a heading until the end of the block. `ticks` labels it: "middle:start:end".
class ProgressBox {
public:
    ProgressBox(int x, int y, std::string_view heading, std::string_view ticks);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    void set(int percent);
    const UiRect& rect() const { return form_.rect; }

private:
    FormRecord form_;
};

}  // namespace kestrel
