// The one-field dialogs that ask for a number or a time code, and the editing of a length in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/timecode.h"
#include "ui/geometry.h"

namespace kestrel {

struct EntryPrompt {
    std::string title{};
    std::string label{};
    std::string button = "Enter";
    int x = kCentred;
    int y = kCentred;
    int help_topic = 0;
};

// The text as typed; nothing when the dialog was cancelled.
std::optional<std::string> dialog_text_entry(const EntryPrompt& prompt, std::string_view initial, int length);

// Starts at zero. Enter or Esc leaves the digits for the button, where Enter accepts and Esc cancels.
// `typing_mark` follows the digits while they are being typed.
std::optional<TimeCode> dialog_timecode_entry(const EntryPrompt& prompt, char typing_mark = ' ');

enum class EdlCheck { None, WarnIfItExists };

// The menus' entry of a file number, 0 to 999. It stays until it is given one or is cancelled.
std::optional<int> menu_number_entry(std::string_view title, std::string_view label,
                                     EdlCheck check = EdlCheck::None, int help_topic = 0);
std::optional<TimeCode> menu_timecode_entry(std::string_view title, int help_topic = 0);

// The number 0 to 999 that the text holds; nothing for any other text.
std::optional<int> parse_file_number(std::string_view text);

// A length in a box of the screen: 4 digits are "ss:ff", 5 are "m:ss:ff".
struct LengthField {
    UiRect rect{};
    int style = 0;
    int digits = 4;
    bool has_sign = false;  // shown in front, and typed with '-' and '+'
};

void tc_draw_length(const LengthField& field, int32_t frames);
// Enter or a left press on the field gives the length typed, Esc or a press elsewhere the one given.
int32_t tc_edit_length(const LengthField& field, int32_t frames);

}  // namespace kestrel
