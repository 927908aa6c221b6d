// A scrolling list from which one entry is chosen, or in which several are marked.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/forms/form.h"

namespace kestrel {

enum class ListTopLine {
    Selection,  // shows the selected entry
    Editable,   // and lets the user change its text
    Marks,      // none: the list has a column of marks
};

struct ListPicker {
    std::string title{};
    int lines = 7;
    int width = 35;  // in characters
    ListTopLine top_line = ListTopLine::Selection;
    int edit_length = 0;
    std::vector<ControlRecord> buttons{};  // by default " Okay " and "Cancel"
    int button_width = 8;                  // in characters
    int help_topic = 0;
    int x = kCentred;
    int y = kCentred;
};

// Shows the picker and gives the index of the entry chosen with the first button or a double click.
std::optional<int> ui_list_pick(const ListPicker& picker, std::vector<std::string> items, int selected = 0);
// Shows the picker with marks and gives the indices of the entries marked; none when it is cancelled.
std::vector<int> ui_list_pick_many(ListPicker picker, std::vector<std::string> items);

// The steps of those two, for a picker with further buttons.

// The form's controls: the top line, the visible lines, their frame, the buttons, the scroll bar.
FormRecord ui_list_form_create(const ListPicker& picker);
int ui_list_first_button(const FormRecord& form);
int ui_list_scrollbar(const FormRecord& form);

struct ListPosition {
    int top = 0;
    int selected = 0;
};

inline constexpr char kListMarked = '+';
inline constexpr char kListUnmarked = ' ';

// Runs a shown picker. Gives the index of the button that ended it, one less than the first button's for
// a double click on an entry, or kNoControl.
int ui_list_form_run(FormRecord& form, std::span<std::string> items, ListPosition& position);
// `marks` has one character for each item.
int ui_list_form_run_multi(FormRecord& form, std::span<std::string> items, std::string& marks, int& top);

}  // namespace kestrel
