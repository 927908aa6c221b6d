/*
 * Works out where a form's controls go by measuring labels, text and images, and writes the result
 * straight into the form. The builders place the form with its top left corner at 0, 0 and pass
 * each control through lay(), which settles its look, style, flags, navigation and group. Message,
 * toggle and entry forms first compute the smallest size that holds their contents, take the
 * larger of that and the size asked for, and share lay_buttons() for the bottom row. Toggle and
 * entry forms depend on control order: the leading run of matching controls forms the column and
 * the rest become buttons.
 */
#include "ui/forms/layout.h"

#include <algorithm>

#include "ui/draw/image_set.h"
#include "ui/draw/label.h"
#include "ui/draw/text_lines.h"
#include "ui/last_error.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr unsigned kBuiltFlags = kControlEnabled | kControlHighlight;
// These two bits outlive a layout. The other bits, apart from the enabled one, are replaced by
// what the builder passes to lay().
constexpr unsigned kKeptFlags = kControlOn | kControlEndsDialog;
// Between a field's label and its first cell, beyond a character's width.
constexpr int kFieldLabelGap = 6;

struct Metrics {
    int w = ui_char_width();
    int h = ui_line_height();
};

// Overwrites the flags, so a builder that needs to know whether a control was a toggle or a radio
// item must read that before calling this, and pass the bits in again to keep them.
void lay(ControlRecord& control, Look look, int style, unsigned flags, unsigned navigation, int group = 0) {
    control.look = look;
    control.style = style;
    // A control that was made disabled stays so: a layout gives places and looks, not state.
    const unsigned enabled = flags & control.flags & kControlEnabled;
    control.flags = (flags & ~kControlEnabled) | enabled | (control.flags & kKeptFlags);
    control.navigation = navigation;
    control.group = group;
}

// An empty label still counts as one line, so its control gets a usable height.
int lines_of(std::string_view text) {
    return std::max(1, ui_text_line_count(text));
}

int longest_line(std::span<const ControlRecord> controls) {
    int longest = 0;
    for (const ControlRecord& control : controls)
        longest = std::max(longest, ui_text_longest_line(control.label));
    return longest;
}

int most_lines(std::span<const ControlRecord> controls) {
    int most = 0;
    for (const ControlRecord& control : controls) most = std::max(most, lines_of(control.label));
    return most;
}

// Leaves a failed form with an empty rectangle; its style and controls stay as they were.
void not_laid_out(FormRecord& form) {
    form.rect = {};
}

// A row of buttons centred at the bottom of a form `width` by `height`.
void lay_buttons(Controls buttons, int width, int height, unsigned flags, unsigned navigation) {
    if (buttons.empty()) return;
    const Metrics m;
    const int n = static_cast<int>(buttons.size());
    const int cw = longest_line(buttons) * m.w + 2 * m.w - 1;
    const int ch = most_lines(buttons) * m.h + m.h / 2 - 1;
    const UiRect cell{0, 0, cw, ch};
    const UiRect grown = ui_style_outer_rect(cell, kStyleButton);
    // The step is taken between outer rectangles, frame included, so that the frames of
    // neighbouring buttons don't meet.
    const int pitch = grown.right - grown.left + 4;
    // Centres the whole row: with 2 buttons, cw 50, pitch 60 and width 200, x0 is (-60 + 200 - 50)
    // / 2 = 45, so the buttons run from 45 to 95 and from 105 to 155.
    const int x0 = ((1 - n) * pitch + width - cw) / 2;
    const int y0 = height - ch - m.h;
    for (int k = 0; k < n; ++k) {
        buttons[k].rect = cell.moved(x0 + k * pitch, y0);
        lay(buttons[k], Look::Button, kStyleButton, flags, navigation);
    }
}

// Allows each button its longest label plus two characters, and one character of space around and
// between them: for 2 buttons, 6-character labels and m.w 8, 3 * 8 + 2 * 64 = 152.
int buttons_width(std::span<const ControlRecord> buttons) {
    const Metrics m;
    const int n = static_cast<int>(buttons.size());
    return (n + 1) * m.w + n * (longest_line(buttons) * m.w + 2 * m.w);
}

int buttons_height(std::span<const ControlRecord> buttons) {
    return buttons.empty() ? 0 : most_lines(buttons) * Metrics{}.h;
}

// Counts the controls before the first one that fails the test. A matching control further on is
// not counted, so it ends up among the buttons.
template <typename Test>
int leading(const FormRecord& form, Test test) {
    int n = 0;
    while (n < form.controls.count() && test(form.controls[n])) ++n;
    return n;
}

int text_lines(const FormRecord& form) {
    return ui_text_line_count(form.text);
}

bool build_row_bar(FormRecord& form) {
    const Metrics m;
    int x = 1;
    int height = 0;
    for (const ControlRecord& control : form.controls)
        height = std::max(height, lines_of(control.label) * m.h);
    // The bottom edge has to be known before the loop, since every control reaches down to it; the
    // right edge is only known after.
    form.rect = {0, 0, 0, height + 3};
    for (ControlRecord& control : form.controls) {
        // With m.w 8, labels of 4 and 3 characters give widths 42 and 34: the controls cover 1 to
        // 42 and 43 to 76, and the form's right edge becomes 77.
        const int width = (ui_text_longest_line(control.label) + 1) * m.w + 2;
        control.rect = {x, 0, x + width - 1, form.rect.bottom};
        lay(control, Look::BarButton, kStyleRowBarButton, kBuiltFlags, kNavRow);
        x += width;
    }
    form.rect.right = x;
    form.style = kStyleRowBar;
    return true;
}

bool build_column_bar(FormRecord& form) {
    const Metrics m;
    const int width = longest_line(form.controls.slice(0, form.controls.count())) * m.w + 2 * m.w + 1;
    // Items touch each other and the spare line height is split above and below them. With m.h 16,
    // two one-line items cover 7 to 26 and 27 to 46, and the form's bottom is 32 + 8 + 15 = 55.
    int y = m.h / 2 - 1;
    int total = 0;
    for (ControlRecord& control : form.controls) {
        const int height = lines_of(control.label) * m.h + 4;
        control.rect = {0, y, width, y + height - 1};
        lay(control, Look::BarButton, kStyleColumnBarButton, kBuiltFlags, kNavColumn);
        y += height;
        total += lines_of(control.label) * m.h;
    }
    form.rect = {0, 0, width, total + form.controls.count() * 4 + m.h - 1};
    form.style = kStyleColumnBar;
    return true;
}

}  // namespace

bool ui_form_build_bar(FormRecord& form, Orientation orientation) {
    if (orientation == Orientation::Across) return build_row_bar(form);
    if (orientation == Orientation::Down) return build_column_bar(form);
    ui_set_error_code(UiError::BadBarOrientation);
    not_laid_out(form);
    return false;
}

// Needs the rectangles of a finished layout. Each call moves the items down two more lines and
// appends another title, so call it once per layout.
void ui_form_title_menu(FormRecord& menu, std::string_view title) {
    const int h = ui_line_height();
    const int title_width = static_cast<int>(title.size()) * ui_char_width();
    const int drop = 2 * h;
    for (ControlRecord& item : menu.controls) item.rect = item.rect.moved(0, drop);
    menu.rect.bottom += drop;
    // Widened before the title is placed, because the centre used below must be that of the final
    // rectangle. The items keep their own width.
    menu.rect.right = std::max(menu.rect.right, menu.rect.left + title_width + 2 * ui_char_width());
    menu.text_items.push_back(
        {menu.rect.centre().x - title_width / 2, menu.rect.top + h + h / 4, std::string(title)});
}

bool ui_form_build_image_grid(FormRecord& form, int set, std::span<const int> numbers, int columns,
                              int rows) {
    if (ui_iss_count(set) == 0) {
        ui_set_error_code(UiError::NoImageSet);
        not_laid_out(form);
        return false;
    }
    const int n = form.controls.count();
    columns = std::max(columns, 1);
    // Rounds up so that every control has a cell: 7 controls in 3 columns need (7 + 2) / 3 = 3
    // rows, even if fewer were asked for.
    rows = std::max(rows, (n + columns - 1) / columns);
    const ImageSize size = ui_iss_size(set);
    const UiRect image = UiRect::sized({0, 0}, size.width, size.height);
    const UiRect cell = ui_style_outer_rect(image, kStyleImageCell);
    for (int k = 0; k < n; ++k) {
        ControlRecord& control = form.controls[k];
        // The number falls back to k + 1 when `numbers` is given but too short, even for a control
        // that already holds an image; its own number counts only when `numbers` is empty.
        ImageData data{set, k + 1};
        if (k < static_cast<int>(numbers.size())) {
            data.number = numbers[k];
        } else if (const auto* own = control.as<ImageData>(); own && numbers.empty()) {
            data.number = own->number;
        }
        // Must follow the reads through `own`, which refers to the data replaced here.
        control.data = data;
        // Subtracting cell.left makes the cell's outer edge, not the image, start on the column
        // boundary: with cell.left -2 and a cell width of 36, column 1 puts the image at 38 and
        // its frame at 36.
        const int dx = (k % columns) * cell.width() - cell.left;
        const int dy = (k / columns) * cell.height() - cell.top;
        control.rect = image.moved(dx, dy);
        unsigned navigation = columns > 1 ? kNavRow : 0;
        if (rows > 1) navigation |= kNavColumn;
        lay(control, Look::BarButton, kStyleImageCell, kBuiltFlags, navigation);
    }
    form.rect = {0, 0, columns * cell.width() - 1, rows * cell.height() - 1};
    form.style = kStyleImageGrid;
    return true;
}

bool ui_form_build_message(FormRecord& form, int width, int height) {
    const Metrics m;
    const Controls buttons = form.controls.slice(0, form.controls.count());
    const int lines = text_lines(form);
    const int items = static_cast<int>(form.text_items.size());
    const int widest_item = ui_text_items_max_width(form.text_items);
    const int fitted_width = std::max(
        {widest_item + 2 * m.w, (ui_text_longest_line(form.text) + 2) * m.w, buttons_width(buttons)});
    int fitted_height = m.h / 2 + m.h * (lines + (form.text.empty() ? 1 : 2));
    if (!buttons.empty()) fitted_height += buttons_height(buttons) + m.h;
    if (items > 0) fitted_height += items * m.h + m.h / 2;
    // kFitted is negative and so loses to the fitted size, as does any size too small for the
    // contents.
    width = std::max(width, fitted_width);
    height = std::max(height, fitted_height);
    form.rect = {0, 0, width - 1, height - 1};
    form.style = kStyleMessageForm;
    // The flags leave out kControlEndsDialog, so here only buttons that already had it end the
    // dialog; toggle and entry forms give it to all their buttons.
    lay_buttons(buttons, width, height, kBuiltFlags, kNavRow);
    // Reads the first button's place, so the buttons must be laid out first.
    const int above_buttons = buttons.empty() ? height - m.h / 2 : buttons.front().rect.top - m.h / 2;
    for (int i = 0; i < items; ++i) {
        FormTextItem& item = form.text_items[i];
        // All items share one left edge, at which the widest is centred. They stack upwards from
        // the buttons: with above_buttons 97 and m.h 16, two items get y 81 and 97.
        item.x = (width - widest_item) / 2;
        item.y = above_buttons - (items - 1 - i) * m.h;
    }
    return true;
}

bool ui_form_build_toggles(FormRecord& form, int width, int height) {
    const Metrics m;
    const int n_toggles = leading(form, [](const ControlRecord& c) { return c.has(kControlToggle); });
    const Controls toggles = form.controls.slice(0, n_toggles);
    const Controls buttons = form.controls.slice(n_toggles, form.controls.count() - n_toggles);
    // The first toggle decides for the whole column: the others become radio items, or stop being
    // so, to match it.
    const bool radio = n_toggles > 0 && toggles.front().has(kControlRadio);
    const int lines = text_lines(form);
    const int nb = static_cast<int>(buttons.size());
    const UiRect box = ui_style_outer_rect({0, 0, m.h + 2, m.h + 2}, kStyleToggle);
    const int widest_toggle = longest_line(toggles) * m.w;
    const int fitted_width =
        std::max({(ui_text_longest_line(form.text) + 2) * m.w, widest_toggle + 3 * m.w + m.h + 5,
                  (nb + 1) * m.w + nb * (longest_line(buttons) * m.w + 2 * m.w)});
    // Per toggle m.h + 4, plus m.h - 1 between two, which adds up to the pitch used below: with
    // m.h 16, three toggles take 60 + 30 = 90, the same as 2 * 35 + 20.
    const int fitted_height = m.h / 2 + m.h * (lines + 2) + buttons_height(buttons) + n_toggles * (m.h + 4) +
                              (m.h - 1) * std::max(n_toggles - 1, 0) + (nb > 0 ? m.h + m.h / 2 : 0);
    width = std::max(width, fitted_width);
    height = std::max(height, fitted_height);
    form.rect = {0, 0, width - 1, height - 1};
    form.style = kStyleMessageForm;
    lay_buttons(buttons, width, height, kBuiltFlags | kControlEndsDialog, kNavAll);
    // The column of toggles stands in the middle of what the text and the buttons leave free.
    const int pitch = 2 * m.h + 3;
    const int block_width = box.width() + m.w + widest_toggle;
    const int block_height = std::max(n_toggles - 1, 0) * pitch + box.height();
    const int free_top = m.h / 2 + m.h * lines;
    const int free_bottom =
        buttons.empty() ? height : ui_style_outer_rect(buttons.front().rect, kStyleButton).top;
    const int left = (width - block_width) / 2 - box.left;
    // The clamp keeps a block taller than the free space from rising into the text. With free
    // space from 40 to 180 and a block of 90, its outer top is 40 + 25 = 65.
    const int top = free_top + std::max(0, (free_bottom - free_top - block_height) / 2) - box.top;
    for (int k = 0; k < n_toggles; ++k) {
        ControlRecord& toggle = toggles[k];
        toggle.rect = UiRect{0, 0, m.h + 2, m.h + 2}.moved(left, top + k * pitch);
        lay(toggle, Look::Button, kStyleToggle, kBuiltFlags | kControlToggle | (radio ? kControlRadio : 0u),
            kNavColumn, 1);
    }
    return true;
}

bool ui_form_build_entry(FormRecord& form, int width, int height) {
    const Metrics m;
    const int n_fields =
        leading(form, [](const ControlRecord& c) { return c.as<TextFieldData>() != nullptr; });
    const Controls fields = form.controls.slice(0, n_fields);
    const Controls buttons = form.controls.slice(n_fields, form.controls.count() - n_fields);
    const int lines = text_lines(form);
    // All fields start at the same x, to the right of the longest label.
    const int field_left = ui_labels_max_width(fields) + 2 * m.w + kFieldLabelGap;
    int widest_field = 0;
    for (const ControlRecord& field : fields)
        widest_field = std::max(widest_field, field.as<TextFieldData>()->length);
    const int fitted_width = std::max({field_left + widest_field * m.w + 2 * m.w, buttons_width(buttons),
                                       (ui_text_longest_line(form.text) + 2) * m.w});
    const int pitch = 2 * (m.h - 1);
    // The bottom row of the first field. With m.h 16 and one line of text it is 8 + 32 + 16 = 56;
    // the pitch is 30, so the fields cover 41 to 56, 71 to 86 and so on.
    const int first_base = m.h / 2 + m.h * (lines + 1) + m.h;
    int fitted_height = first_base + (n_fields - 1) * pitch + m.h;
    if (!buttons.empty()) fitted_height += buttons_height(buttons) + m.h / 2 + m.h;
    width = std::max(width, fitted_width);
    height = std::max(height, fitted_height);
    form.rect = {0, 0, width - 1, height - 1};
    form.style = kStyleEntryForm;
    for (int k = 0; k < n_fields; ++k) {
        ControlRecord& field = fields[k];
        const int base = first_base + k * pitch;
        // The data pointer can't be null here, since leading() admitted only controls that hold
        // TextFieldData. A length of 10 with m.w 8 gives 80 pixels.
        field.rect = {field_left, base - m.h + 1, field_left + field.as<TextFieldData>()->length * m.w - 1,
                      base};
        lay(field, Look::Button, kStyleTextField, kControlEnabled | kControlEditOnSelect, kNavColumn, 1);
    }
    lay_buttons(buttons, width, height, kBuiltFlags | kControlEndsDialog, kNavAll);
    return true;
}

int ui_labels_max_width(std::span<const ControlRecord> controls) {
    return longest_line(controls) * ui_char_width();
}

int ui_labels_sum_width(std::span<const ControlRecord> controls) {
    int sum = 0;
    for (const ControlRecord& control : controls) sum += ui_text_longest_line(control.label);
    return sum * ui_char_width();
}

// Uses the plain line count, without the minimum of one line that lines_of() applies for the
// layouts.
int ui_labels_max_height(std::span<const ControlRecord> controls) {
    int most = 0;
    for (const ControlRecord& control : controls) most = std::max(most, ui_text_line_count(control.label));
    return most * ui_line_height();
}

int ui_labels_sum_height(std::span<const ControlRecord> controls) {
    int sum = 0;
    for (const ControlRecord& control : controls) sum += ui_text_line_count(control.label);
    return sum * ui_line_height();
}

// Measures each item's whole text as a single line, unlike the label measures, which take the
// longest line.
int ui_text_items_max_width(std::span<const FormTextItem> items) {
    int widest = 0;
    for (const FormTextItem& item : items) {
        widest = std::max(widest, static_cast<int>(item.text.size()) * ui_char_width());
    }
    return widest;
}

}  // namespace kestrel
