// The editor's small dialogs: messages, questions, pull-down menus, and the entry of a number or time code.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/timecode.h"
#include "ui/boxes/boxes.h"

namespace kestrel {

constexpr UiPoint kScreenCentre{kCentred, kCentred};

void ed_message_box(UiPoint at, std::string_view title, std::string_view text);
// At the Record button, unless a command has placed its messages elsewhere meanwhile.
void ed_message_box(std::string_view title, std::string_view text);

// Places the messages of a command, those that reach it through job_message too, while it lives.
class MessagesAt {
public:
    explicit MessagesAt(UiPoint at);
    ~MessagesAt();
    MessagesAt(const MessagesAt&) = delete;
    MessagesAt& operator=(const MessagesAt&) = delete;

private:
    std::optional<UiPoint> previous_;
};
bool ed_confirm(UiPoint at, std::string_view title, std::string_view text);
BoxAnswer ed_ask_yes_no(std::string_view first_line, std::string_view second_line);

ControlRecord ed_menu_item(std::string_view label, char hot_key, bool enabled = true);
// Shows a column of items and gives the index of the one chosen.
std::optional<int> ed_column_menu(UiPoint at, std::vector<ControlRecord> items, int help_topic);

// The button that confirms the editor's entries.
inline constexpr std::string_view kEdEnterButton = "  Enter  ";

std::optional<int> ed_number_entry(std::string_view title, std::string_view label,
                                   UiPoint at = kScreenCentre);
std::optional<TimeCode> ed_tc_entry(std::string_view title, std::string_view label,
                                    UiPoint at = kScreenCentre);

}  // namespace kestrel
