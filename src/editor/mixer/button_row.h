// A row of buttons under a title, any of which ends the dialog: the effect choice's question of mode.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/forms/control.h"
#include "ui/geometry.h"

namespace kestrel {

// The index of the button chosen; nothing after Esc or a press outside the form. A press inside it that
// misses the buttons is ignored.
std::optional<int> ed_button_row_choice(std::string_view title, std::vector<ControlRecord> buttons,
                                        UiPoint at);

}  // namespace kestrel
