/*
 * Builds a dialog around a scrolling list, runs it and reports which entry was chosen or which
 * were marked. ui_list_form_create measures with PickerLayout and lays down the controls in a
 * fixed order: top line, visible lines, frame, buttons, scroll bar. PickerRun finds the parts
 * again by group and turns a selected index into an action, so that order must not change. It
 * refills the few line controls from the caller's items as the list scrolls. ui_list_pick and
 * ui_list_pick_many wrap create, show, run and hide; a caller with further buttons does these
 * steps itself, in that order.
 */
#include "ui/boxes/list_picker.h"

#include <algorithm>

#include "platform/machine/arithmetic.h"
#include "platform/machine/speaker.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/shapes.h"
#include "ui/draw/text_lines.h"
#include "ui/forms/field.h"
#include "ui/forms/kinds.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

// The groups of a picker's controls, by which its parts are found again.
constexpr int kGroupLines = 1;  // the top line and the visible lines
constexpr int kGroupFrame = 2;
constexpr int kGroupButtons = 3;
constexpr int kGroupScrollBar = 4;
constexpr int kDefaultButtonWidth = 8;
// Up and Down among the lines, and Right over to the scroll bar; the buttons go every way, so that Up
// leaves their row.
constexpr unsigned kNavLines = kNavColumn | kNavRight;
constexpr unsigned kNavButtons = kNavAll;

int w() {
    return ui_char_width();
}

int h() {
    return ui_line_height();
}

int pitch() {
    return h() + 2;
}

int first_of_group(const FormRecord& form, int group) {
    for (int i = 0; i < form.controls.count(); ++i) {
        if (form.controls[i].group == group) return i;
    }
    return kNoControl;
}

// The top line has index 0 and the lines follow from 1, so the frame's index less one is their
// number: with seven lines the frame is control 8.
int visible_lines(const FormRecord& form) {
    return first_of_group(form, kGroupFrame) - 1;
}

// Among the top lines that PickerLayout makes, only the one for Marks is static, so the flag tells
// that layout apart.
bool has_marks(const FormRecord& form) {
    return form.controls[0].has(kControlStatic);
}

// The column left of the lines in which a picker with marks shows them.
UiRect mark_box(const ControlRecord& line) {
    return {line.rect.left - h() - 4, line.rect.top, line.rect.left - 3, line.rect.bottom};
}

// Besides kListMarked, a character with its top bit set counts as marked, whatever its lower bits
// hold.
bool is_marked(char mark) {
    return mark == kListMarked || (static_cast<unsigned char>(mark) & 0x80) != 0;
}

// What a run works on: the form, the list and where it stands.
struct PickerRun {
    FormRecord& form;
    std::span<std::string> items;
    std::string* marks = nullptr;
    int top = 0;
    int selected = -1;

    int lines() const { return visible_lines(form); }
    int count() const { return static_cast<int>(items.size()); }
    ControlRecord& line(int k) { return form.controls[k]; }  // 1 .. lines()
    ControlRecord& top_line() { return form.controls[0]; }
    int scrollbar() const { return first_of_group(form, kGroupScrollBar); }

    // Copies the entries from `top` on into the line controls. Lines past the end of the list get
    // an empty label and lose their enabled, highlight and on flags. It changes the controls only,
    // so draw_lines must follow to show the result.
    void fill() {
        for (int k = 1; k <= lines(); ++k) {
            ControlRecord& control = line(k);
            const int entry = top + k - 1;
            const bool exists = entry < count();
            // Cut to the line, so that a long entry does not run into the scroll bar.
            const std::size_t fits =
                static_cast<std::size_t>(std::max((control.rect.width() - w()) / w(), 0));
            control.label = exists ? items[entry].substr(0, fits) : std::string();
            control.set(kControlEnabled, exists);
            control.set(kControlHighlight, exists);
            control.set(kControlOn, exists && marks && is_marked((*marks)[entry]));
        }
    }

    void draw_line(int k) {
        ControlRecord& control = line(k);
        ui_draw_label_box(control.rect, control.label, control.style);
        if (!marks) return;
        const Port saved = gfx_port();
        ui_use_style(kStyleListPicker);
        const UiRect box = mark_box(control);
        ui_fill_rect(box, FillPattern::Back);
        ui_use_colors(kColourBlack, ui_style_back(kStyleListPicker));
        if (control.is_on()) ui_draw_item_mark(box);
        gfx_port() = saved;
    }

    void draw_lines() {
        for (int k = 1; k <= lines(); ++k) draw_line(k);
    }

    // Leaves the top line alone in a picker with marks, where it is only a placeholder. An
    // editable top line keeps its text in the field data, another one in its label; a selection
    // outside the list shows as empty text.
    void show_selection() {
        ControlRecord& control = top_line();
        if (has_marks(form)) return;
        const std::string text = selected >= 0 && selected < count() ? items[selected] : std::string();
        if (TextFieldData* field = control.as<TextFieldData>()) {
            field->text = text;
        } else {
            control.label = text;
        }
        ui_control_draw(control);
    }

    // The thumb tells where `top` stands between the first and the last entry: top 10 in a list of
    // 41 is 10 of 40, or 25 percent. The check keeps a total of 0 or less away from ui_percent.
    void set_scrollbar() {
        const int percent = count() > 1 ? ui_percent(top, count() - 1) : 0;
        ui_slider_set(form.controls[scrollbar() + ScrollBarThumb], percent);
    }

    // Takes any number and holds it to the list. The last entry may come up to the first line,
    // with empty lines below it, so that the thumb's 100 percent can be reached. Nothing is
    // redrawn when `top` stays the same.
    void scroll_to(int new_top) {
        new_top = std::clamp(new_top, 0, std::max(count() - 1, 0));
        if (new_top == top) return;
        top = new_top;
        fill();
        draw_lines();
        set_scrollbar();
    }

    // One line at a time, for as long as the mouse button is held.
    void step(int by) {
        do {
            // Forward stops once the last entry is on the bottom line: 20 entries in 7 lines stop
            // at top 13, though scroll_to would go on to 19.
            const bool at_limit = by < 0 ? top == 0 : top + lines() >= count();
            if (at_limit) {
                sys_beep();
                return;
            }
            scroll_to(top + by);
            ui_input_idle();
        } while ((ui_event_shift_state() & kStateLeftButton) != 0 && ui_event_last().is_mouse());
    }

    void choose_line(int k) {
        const int entry = top + k - 1;
        if (entry >= count()) return;
        selected = entry;
        show_selection();
    }

    // Changes both the caller's mark and the control's on flag, so that this one line can be
    // redrawn without a new fill.
    void toggle_mark(int k) {
        const int entry = top + k - 1;
        if (entry >= count() || !marks) return;
        char& mark = (*marks)[entry];
        mark = is_marked(mark) ? kListUnmarked : kListMarked;
        line(k).set(kControlOn, mark == kListMarked);
        draw_line(k);
    }

    void edit_top_line() {
        TextFieldData* field = top_line().as<TextFieldData>();
        if (!field || selected < 0 || selected >= count()) {
            sys_beep();
            return;
        }
        // Works on the entry itself, not on the text in the top line. The visible lines hold
        // copies of the entries, so they are filled and drawn again afterwards.
        ui_field_edit(top_line().rect.left + w() - 1, top_line().rect.bottom - 1, items[selected],
                      field->length, kStyleListBox);
        fill();
        draw_lines();
        show_selection();
    }

    void use_scrollbar(int part) {
        ControlRecord& thumb = form.controls[scrollbar() + ScrollBarThumb];
        switch (part) {
            case ScrollBarToStart: scroll_to(0); break;
            case ScrollBarStepBack: step(-1); break;
            case ScrollBarThumb:
                // Turns the thumb's percentage back into an entry, the reverse of set_scrollbar:
                // 50 percent in a list of 41 is 40 * 50 / 100, entry 20.
                scroll_to(sys_mul_div_round(std::max(count() - 1, 0), ui_slider_drag(thumb), 100));
                break;
            case ScrollBarStepForward: step(1); break;
            case ScrollBarToEnd: scroll_to(count() - 1); break;
            default: break;
        }
    }

    // PageUp and PageDown move by one line here, not by a page; move_on relies on that.
    HookResult paging(const InputEvent& event) {
        if (event.is(Key::PageUp)) return step(-1), HookResult::Handled;
        if (event.is(Key::PageDown)) return step(1), HookResult::Handled;
        if (event.is(Key::Home)) return scroll_to(0), HookResult::Handled;
        if (event.is(Key::End)) return scroll_to(count() - 1), HookResult::Handled;
        return HookResult::Pass;
    }

    // Marks follow the keyboard: after a mark the next entry comes under it, scrolled in from below when
    // the mark was on the last line.
    void move_on(int k) {
        const InputEvent event = ui_event_last();
        if (!event.is(Key::Enter) && !event.is_char(' ')) return;
        // On the last line the posted PageDown reaches paging, which scrolls by one, so the next
        // entry appears on the same line. Elsewhere Down goes on to the next control.
        ui_event_post(InputEvent::of(k == lines() ? Key::PageDown : Key::Down));
    }

    int run(bool toggles) {
        fill();
        draw_lines();
        show_selection();
        set_scrollbar();
        const int first_button = first_of_group(form, kGroupButtons);
        const int bar = scrollbar();
        // Copied before the setting is replaced, since the new hook hands on to it the events that
        // it does not use itself. Keys that paging handles do not reach it.
        EventHook outer = ui_loop_settings().event_hook;
        const ScopedValue hook(ui_loop_settings().event_hook, EventHook([&](ControlRecord* under) {
                                   // Esc cancels the picker under any loop option, not only Esc's own.
                                   if (ui_event_last().is(Key::Esc) && ui_form_loop_options() != 0)
                                       return HookResult::Cancel;
                                   // Space works the control under the pointer as Enter does.
                                   if (ui_event_last().is_char(' ') && under != nullptr)
                                       return HookResult::Accept;
                                   const HookResult paged = paging(ui_event_last());
                                   if (paged != HookResult::Pass || !outer) return paged;
                                   return outer(under);
                               }));
        for (;;) {
            const int result = ui_form_select(form.controls.slice(0, form.controls.count()));
            const int chosen = result == kNoControl ? kNoControl : ui_selected_index(result);
            if (chosen == kNoControl) {
                if (!ui_event_in_dialog(form.rect)) return kNoControl;
                continue;
            }
            if (chosen == 0) {
                edit_top_line();
            } else if (chosen <= lines()) {
                if (toggles) {
                    toggle_mark(chosen);
                    move_on(chosen);
                } else {
                    choose_line(chosen);
                    // This is the frame's own index, which no other path of run returns, so it is
                    // free to mean a double click; callers see it as one less than the first
                    // button.
                    if (ui_event_last().is_double_click()) return lines() + 1;
                }
            } else if (chosen >= bar && bar != kNoControl) {
                // Tested before the buttons, because the scroll bar's indices are higher than
                // theirs and would pass the button test too.
                use_scrollbar(chosen - bar);
            } else if (chosen >= first_button) {
                return chosen;
            }
        }
    }
};

ControlRecord line_control(int group, unsigned flags, int style) {
    ControlRecord control;
    control.look = Look::Label;
    control.style = style;
    control.flags = flags;
    control.navigation = kNavLines;
    control.group = group;
    return control;
}

// Where the parts of a picker go, in the form's own coordinates.
struct PickerLayout {
    // The initialisers take the sizes that depend on the picker alone; the body derives the rest,
    // and its order matters, as title_band leads to lines_top, that to lines_bottom, and that to
    // height.
    explicit PickerLayout(const ListPicker& picker)
        : marks(picker.top_line == ListTopLine::Marks),
          lines(std::max(picker.lines, 1)),
          line_width(picker.width * w() + 4),
          thickness(ui_scrollbar_thickness()),
          button_chars(picker.button_width > 0 ? picker.button_width : kDefaultButtonWidth),
          buttons(picker.buttons.empty() ? 2 : static_cast<int>(picker.buttons.size())),
          mark_column(marks ? h() + 5 : 0) {
        const int title_lines = static_cast<int>(ui_text_lines(picker.title).size());
        const int body =
            marks ? thickness + 4 * w() + line_width + h() + 5 : thickness + 3 * w() + line_width;
        width = 2 + std::max({(ui_text_longest_line(picker.title) + 2) * w(), body,
                              buttons * button_chars * w() + (buttons + 1) * (w() + 4), 20 * w()});
        // One title line gives a band of 3 line heights, no title line a band of one. With one
        // title line, a line height of 16 and seven lines, the band is 48, the lines run from 72
        // to 197 and the height is 254.
        title_band = (title_lines + 1 + (title_lines > 0 ? 1 : 0)) * h();
        lines_top = title_band + h() + h() / 2;
        lines_bottom = lines_top + lines * pitch() - 1;
        height = lines_bottom + 1 + h() + button_height() + h();
        left = (width - (mark_column + line_width + w() + thickness)) / 2 + mark_column;
    }

    static int button_height() { return h() + 8; }

    // Stays a plain label when an editable line is asked for without a length. With marks the
    // control remains, static and without a look, so that the visible lines still start at index
    // 1.
    ControlRecord top_line(const ListPicker& picker) const {
        ControlRecord control = line_control(kGroupLines, kControlEnabled | kControlHighlight, kStyleListBox);
        if (picker.top_line == ListTopLine::Editable && picker.edit_length > 0) {
            control = ui_text_field("", "", picker.edit_length);
            control.group = kGroupLines;
            control.style = kStyleListBox;
            control.flags = kControlEnabled | kControlHighlight | kControlEditOnSelect;
            control.navigation = kNavLines;
        } else if (marks) {
            control.flags = kControlStatic;
            control.look = Look::Nothing;
        }
        control.rect = {left, title_band, left + line_width - 1, title_band + h() + 1};
        control.user_value = picker.help_topic;
        return control;
    }

    // k counts from 0 here, unlike in PickerRun: the form holds this line at index k + 1.
    ControlRecord line(int k, int help_topic) const {
        ControlRecord control =
            line_control(kGroupLines, kControlEnabled | kControlHighlight, kStyleListLine);
        control.rect = {left, lines_top + k * pitch(), left + line_width - 1,
                        lines_top + (k + 1) * pitch() - 1};
        control.user_value = help_topic;
        return control;
    }

    // Draws no look of its own. Its index ends the visible lines for visible_lines, and its rect
    // spans the lines together with the mark column.
    ControlRecord frame() const {
        ControlRecord control = line_control(kGroupFrame, kControlStatic, kStyleListBox);
        control.look = Look::Nothing;
        control.rect = {left - mark_column, lines_top, left + line_width - 1, lines_bottom};
        return control;
    }

    // One row, centred, one line height above the bottom; by default " Okay " and "Cancel".
    void add_buttons(std::vector<ControlRecord>& controls, const ListPicker& picker) const {
        // A copy, because group, look, style, navigation and place are overwritten on each button.
        // A button's own user value stays unless it is 0, which takes the picker's help topic.
        std::vector<ControlRecord> row = picker.buttons;
        if (row.empty()) row = {ui_button(" Okay ", 'O'), ui_button("Cancel", 'C')};
        const int button_width = button_chars * w();
        int x = (width - (buttons * button_width + (buttons - 1) * (w() + 4))) / 2;
        const int bottom = height - 1 - h();
        for (ControlRecord& button : row) {
            button.group = kGroupButtons;
            button.look = Look::Button;
            button.style = kStyleButton;
            button.set(kControlEndsDialog);
            button.navigation = kNavButtons;
            if (button.user_value == 0) button.user_value = picker.help_topic;
            button.rect = {x, bottom - button_height() + 1, x + button_width - 1, bottom};
            x += button_width + w() + 4;
            controls.push_back(button);
        }
    }

    void add_scrollbar(std::vector<ControlRecord>& controls) const {
        std::vector<ControlRecord> bar(ScrollBarPartCount);
        ui_scrollbar_build(bar, Orientation::Down, thickness, lines_bottom - lines_top + 1);
        ui_controls_offset(bar, left + line_width + w(), lines_top);
        // The parts go in together and in order, since run takes the distance from the first one
        // as the part number.
        for (int part = 0; part < ScrollBarPartCount; ++part) {
            bar[part].group = kGroupScrollBar;
            if (part > 0) bar[part].navigation |= kNavLeft;
            controls.push_back(bar[part]);
        }
    }

    bool marks;
    int lines;
    int line_width;
    int thickness;
    int button_chars;
    int buttons;
    int mark_column;
    int width = 0;
    int height = 0;
    int title_band = 0;
    int lines_top = 0;
    int lines_bottom = 0;
    int left = 0;
};

}  // namespace

FormRecord ui_list_form_create(const ListPicker& picker) {
    const PickerLayout layout(picker);
    FormRecord form{
        .text = picker.title, .style = kStyleListPicker, .rect = {0, 0, layout.width - 1, layout.height - 1}};
    std::vector<ControlRecord> controls{layout.top_line(picker)};
    for (int k = 0; k < layout.lines; ++k) controls.push_back(layout.line(k, picker.help_topic));
    controls.push_back(layout.frame());
    layout.add_buttons(controls, picker);
    layout.add_scrollbar(controls);
    form.controls = ControlList(std::move(controls));
    return form;
}

int ui_list_first_button(const FormRecord& form) {
    return first_of_group(form, kGroupButtons);
}

int ui_list_scrollbar(const FormRecord& form) {
    return first_of_group(form, kGroupScrollBar);
}

// The position is written back however the run ended, so a caller that wants to drop a cancelled
// choice has to look at the result.
int ui_list_form_run(FormRecord& form, std::span<std::string> items, ListPosition& position) {
    PickerRun run{form, items, nullptr, std::max(position.top, 0), position.selected};
    const int result = run.run(false);
    position = {run.top, run.selected};
    return result;
}

int ui_list_form_run_multi(FormRecord& form, std::span<std::string> items, std::string& marks, int& top) {
    marks.resize(items.size(), kListUnmarked);
    // One mark other than the two constants, such as one with its top bit set, turns toggling off
    // for the whole list: lines can then be chosen, but no mark changes.
    const bool toggles =
        std::ranges::all_of(marks, [](char c) { return c == kListMarked || c == kListUnmarked; });
    PickerRun run{form, items, &marks, std::max(top, 0), -1};
    const int result = run.run(toggles);
    top = run.top;
    return result;
}

std::optional<int> ui_list_pick(const ListPicker& picker, std::vector<std::string> items, int selected) {
    FormRecord form = ui_list_form_create(picker);
    if (!ui_form_show(form, picker.x, picker.y)) return std::nullopt;
    ListPosition position{std::clamp(selected, 0, std::max(static_cast<int>(items.size()) - 1, 0)), selected};
    // Puts the selected entry on the first line unless that would leave lines empty at the end:
    // with 20 entries and 7 lines, entry 3 gives top 3 and entry 18 gives top 13.
    position.top = std::max(0, std::min(position.top, static_cast<int>(items.size()) - picker.lines));
    const int result = ui_list_form_run(form, items, position);
    ui_form_hide(form);
    const int first_button = ui_list_first_button(form);
    const bool chosen = result == first_button || result == first_button - 1;
    // An empty list, or a selection outside it, gives nothing even after the first button.
    if (!chosen || position.selected < 0 || position.selected >= static_cast<int>(items.size()))
        return std::nullopt;
    return position.selected;
}

std::vector<int> ui_list_pick_many(ListPicker picker, std::vector<std::string> items) {
    picker.top_line = ListTopLine::Marks;
    FormRecord form = ui_list_form_create(picker);
    if (!ui_form_show(form, picker.x, picker.y)) return {};
    std::string marks(items.size(), kListUnmarked);
    int top = 0;
    const int result = ui_list_form_run_multi(form, items, marks, top);
    ui_form_hide(form);
    std::vector<int> marked;
    // A further button drops the marks just as cancelling does; the empty result does not tell
    // either from a list with nothing marked.
    if (result != ui_list_first_button(form)) return marked;
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        if (is_marked(marks[i])) marked.push_back(i);
    }
    return marked;
}

}  // namespace kestrel
