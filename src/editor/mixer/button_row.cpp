/*
 * Lays the given buttons out in equal cells, shows the form at the given point and waits until one
 * of them, or a cancel, ends it.
 */
#include "editor/mixer/button_row.h"

#include "ui/ui.h"

namespace kestrel {
namespace {

// Each button has a cell of this width, with an empty cell at either end of the row.
constexpr int kCellWidth = 64;
constexpr int kFormHeight = 120;
constexpr int kButtonTop = 64;
constexpr int kButtonHeight = 20;
constexpr int kButtonInset = 2;

}  // namespace

std::optional<int> ed_button_row_choice(std::string_view title, std::vector<ControlRecord> buttons,
                                        UiPoint at) {
    const int count = static_cast<int>(buttons.size());
    for (int k = 0; k < count; ++k) {
        // Skipping the empty first cell puts button 0 at x = 66 and button 1 at 130, each 60 wide.
        const UiRect face = UiRect::sized({(k + 1) * kCellWidth + kButtonInset, kButtonTop},
                                          kCellWidth - 2 * kButtonInset, kButtonHeight);
        buttons[k] = buttons[k].at(face).with(kControlEndsDialog);
    }
    // Two extra cells for the ends: three buttons give a right edge of 5 * 64 - 1 = 319.
    FormRecord form{.text = std::string(title),
                    .rect = {0, 0, (count + 2) * kCellWidth - 1, kFormHeight - 1},
                    .controls = ControlList(std::move(buttons))};
    const ShownForm shown(form, at.x, at.y);
    const int chosen = ui_form_select_dialog(form);
    if (chosen == kNoControl) return std::nullopt;
    return ui_selected_index(chosen);
}

}  // namespace kestrel
