// The standard layouts. Each sets the form's style and rectangle and its controls' look, style, navigation
// and rectangles; the controls' state and callbacks stay. Change a style after the layout, not before.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "ui/forms/form.h"

namespace kestrel {

// A width or height that is worked out from the contents. A size given is widened if they would not fit.
inline constexpr int kFitted = -1;

// A menu bar (Across) or a pull-down menu (Down).
bool ui_form_build_bar(FormRecord& form, Orientation orientation);
// Moves a built pull-down menu's items down, to make room for a title line above them.
void ui_form_title_menu(FormRecord& menu, std::string_view title);

// Image cells, row by row. Without `numbers` a ui_icon keeps its image and any other control k gets k + 1.
bool ui_form_build_image_grid(FormRecord& form, int set, std::span<const int> numbers, int columns, int rows);

// The form's text, its text items centred below that, and the controls as a row of buttons.
bool ui_form_build_message(FormRecord& form, int width = kFitted, int height = kFitted);

// A column of the leading check or radio items, over a row of the remaining controls as buttons.
bool ui_form_build_toggles(FormRecord& form, int width = kFitted, int height = kFitted);

// A column of the leading text fields with their labels, over a row of the remaining controls as buttons.
bool ui_form_build_entry(FormRecord& form, int width = kFitted, int height = kFitted);

// Measures in pixels.
int ui_labels_max_width(std::span<const ControlRecord> controls);
int ui_labels_sum_width(std::span<const ControlRecord> controls);
int ui_labels_max_height(std::span<const ControlRecord> controls);
int ui_labels_sum_height(std::span<const ControlRecord> controls);
int ui_text_items_max_width(std::span<const FormTextItem> items);

}  // namespace kestrel
