#include "ui/forms/field.h"

#include <algorithm>

#include "platform/machine/state.h"
#include "ui/draw/paint.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/options.h"
#include "ui/scoped_value.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr std::uint16_t kBlinkTicks = 4;
constexpr int kThickCaret = 3;

struct FieldSettings {
    FieldHook hook{};
    bool copy = true;
};

FieldSettings& state() {
    return machine_local<FieldSettings>();
}

// The one field that is being edited: its cells, its caret and the text as typed so far.
class ActiveField {
public:
    ActiveField(int x, int y, std::string& text, int length, int style, bool caret_at_end)
        : x_(x),
          y_(y),
          length_(std::max(length, 1)),
          style_(style),
          caller_(text),
          copy_(state().copy),
          work_(text.substr(0, std::min(text.size(), static_cast<std::size_t>(length_)))) {
        if (!copy_) caller_ = work_;
        caret_ = caret_at_end ? last_caret() : 0;
        insert_ = (ui_event_shift_state() & kStateInsert) != 0;
        next_blink_ = static_cast<std::uint16_t>(ui_event_clock() + kBlinkTicks);
        redraw();
    }
    ActiveField(const ActiveField&) = delete;
    ActiveField& operator=(const ActiveField&) = delete;

    UiRect rect() const { return {x_, y_ - ui_line_height() + 1, x_ + length_ * ui_char_width() - 1, y_}; }

    // Ends the edit: the caller's text gets what was typed, or stays as it was.
    void finish(bool keep) {
        hide_caret();
        if (keep) {
            caller_ = text();
        } else {
            work_ = caller_.substr(0, std::min(caller_.size(), static_cast<std::size_t>(length_)));
            draw_text();
        }
    }

    // Caret keeping and blinking, once a pass.
    void tend_caret() {
        const bool insert = (ui_event_shift_state() & kStateInsert) != 0;
        if (insert != insert_) {
            hide_caret();
            insert_ = insert;
            show_caret();
        }
        const std::uint16_t now = ui_event_clock(Poll::No);
        if (ui_clock_passed(now, next_blink_)) {
            next_blink_ = static_cast<std::uint16_t>(now + kBlinkTicks);
            invert_caret();
        }
    }

    void type(char character) {
        hide_caret();
        std::string& t = text();
        if (insert_ || caret_ >= size()) {
            if (size() >= length_) t.pop_back();
            t.insert(t.begin() + caret_, character);
        } else {
            t[caret_] = character;
        }
        if (caret_ < size() && caret_ < length_ - 1) ++caret_;
        redraw();
    }

    void backspace() {
        if (caret_ == 0 || size() == 0) return;
        hide_caret();
        --caret_;
        text().erase(caret_, 1);
        redraw();
    }

    void erase() {
        if (caret_ >= size()) return;
        hide_caret();
        text().erase(caret_, 1);
        redraw();
    }

    // False when the caret would leave the field.
    bool left() {
        if (caret_ == 0) return false;
        move_caret(caret_ - 1);
        return true;
    }
    bool right() {
        if (caret_ >= size() || caret_ >= length_ - 1) return false;
        move_caret(caret_ + 1);
        return true;
    }
    void home() { move_caret(0); }
    void end() { move_caret(last_caret()); }

    void clear() {
        hide_caret();
        text().clear();
        caret_ = 0;
        redraw();
    }

    void click(UiPoint at) {
        const int cell = (at.x - x_) / ui_char_width();
        if (cell >= 0 && cell <= size()) move_caret(std::min(cell, last_caret()));
    }

private:
    std::string& text() { return copy_ ? work_ : caller_; }
    int size() { return static_cast<int>(text().size()); }
    int last_caret() { return std::min(size(), length_ - 1); }

    void move_caret(int to) {
        hide_caret();
        caret_ = to;
        show_caret();
    }

    void draw_text() {
        ui_use_style(style_);
        ui_fill_rect(rect(), FillPattern::Back);
        ui_draw_text({x_, y_}, text());
    }

    void redraw() {
        draw_text();
        show_caret();
    }

    void show_caret() {
        if (!caret_shown_) invert_caret();
    }
    void hide_caret() {
        if (caret_shown_) invert_caret();
    }

    void invert_caret() {
        caret_shown_ = !caret_shown_;
        const int w = ui_char_width();
        const UiRect cell{x_ + caret_ * w, y_ - ui_line_height() + 1, x_ + caret_ * w + w - 1, y_};
        if (insert_) {
            const int centre = (cell.left + cell.right) / 2;
            for (const int row : {cell.top - 1, cell.bottom + 1}) {
                ui_invert_rect({cell.left, row, centre - 1, row});
                ui_invert_rect({centre + 1, row, cell.right - 1, row});
            }
            ui_invert_rect({centre, cell.top, centre, cell.bottom});
        } else {
            const int thickness = ui_options().thin_caret ? 1 : kThickCaret;
            ui_invert_rect({cell.left, cell.bottom + 1, cell.right, cell.bottom + thickness});
        }
    }

    int x_;
    int y_;
    int length_;
    int style_;
    std::string& caller_;
    bool copy_;
    std::string work_;
    int caret_ = 0;
    bool insert_ = false;
    bool caret_shown_ = false;
    std::uint16_t next_blink_ = 0;
};

bool plain_key(const InputEvent& event) {
    return !event.with_alt();
}

// What an arrow or Tab does to the field: nothing more, or leave it with a result.
std::optional<FieldExit> leave_by_key(ActiveField& field, const InputEvent& event) {
    const bool ctrl = event.with_ctrl();
    if (event.is(Key::Enter)) return ctrl ? FIELD_EXIT_CTRL_ENTER : FIELD_EXIT_ENTER;
    if (event.is(Key::ShiftTab)) return FIELD_EXIT_BACK;
    if (event.is(Key::Tab)) return FIELD_EXIT_FORWARD;
    if (event.is(Key::Left) && !field.left()) return FIELD_EXIT_BACK;
    if (event.is(Key::Right) && !field.right()) return FIELD_EXIT_FORWARD;
    if (event.is(Key::Up)) return ctrl ? FIELD_EXIT_CTRL_UP : FIELD_EXIT_UP;
    if (event.is(Key::Down)) return ctrl ? FIELD_EXIT_CTRL_DOWN : FIELD_EXIT_DOWN;
    return std::nullopt;
}

// Backspace, Del, Home, End and characters. True when the key was one of them.
bool edit_by_key(ActiveField& field, const InputEvent& event, bool first) {
    if (event.is(Key::Backspace)) {
        field.backspace();
    } else if (event.is(Key::Delete)) {
        field.erase();
    } else if (event.is(Key::Home) && !event.with_ctrl()) {
        field.home();
    } else if (event.is(Key::End) && !event.with_ctrl()) {
        field.end();
    } else if (event.is_char() && !event.with_ctrl()) {
        if (first) field.clear();
        field.type(static_cast<char>(event.code));
    } else {
        return false;
    }
    return true;
}

// With plain exits, a cursor key that the field cannot follow leaves it only in a text list, which then
// goes on to another row; elsewhere the field keeps the caret.
bool stays_at_cursor_key(const InputEvent& event) {
    return ui_options().plain_field_exits && event.is_arrow() && !ui_loop_option(kLoopInTextList);
}

enum class Ending { Kept, Restored };

struct FieldResult {
    FieldExit exit;
    Ending ending;
    bool by_hook = false;
};

FieldResult edit_field(ActiveField& field) {
    bool first = true;
    while (true) {
        if (const IdleHook& idle = ui_loop_settings().idle_hook) idle(ui_pointer_pos());
        field.tend_caret();
        if (!ui_event_pending()) {
            ui_input_idle();
            continue;
        }
        const InputEvent event = ui_event_wait();
        if (event.is_release() || event.source == EVENT_SOURCE_NONE) continue;
        const bool first_event = std::exchange(first, false);
        if (state().hook) {
            const HookResult answer = state().hook(nullptr);
            if (answer == HookResult::Cancel) return {FIELD_EXIT_CANCEL, Ending::Restored, true};
            if (answer == HookResult::Accept) return {FIELD_EXIT_FORWARD, Ending::Kept, true};
            if (answer == HookResult::Handled) continue;
        }
        if (event.is_keyboard() && plain_key(event)) {
            if (event.is(Key::Esc)) {
                if (ui_loop_option(kLoopEscCancels)) return {FIELD_EXIT_CANCEL, Ending::Restored};
                continue;
            }
            if (const auto exit = leave_by_key(field, event)) {
                if (stays_at_cursor_key(event)) continue;
                return {*exit, Ending::Kept};
            }
            edit_by_key(field, event, first_event);
        } else if (event.is_press()) {
            if (event.code & kStateRightButton) return {FIELD_EXIT_CANCEL, Ending::Kept};
            if (field.rect().contains(ui_pointer_pos())) {
                field.click(ui_pointer_pos());
            } else if (ui_loop_option(kLoopOutsideCancels)) {
                return {FIELD_EXIT_FORWARD, Ending::Kept};
            }
        }
    }
}

// The single answer "done" or "cancelled" that some programs want.
FieldExit plain_exit(const FieldResult& result) {
    if (result.by_hook) return result.ending == Ending::Restored ? FIELD_EXIT_BACK : FIELD_EXIT_CANCEL;
    if (result.ending == Ending::Restored) return FIELD_EXIT_CANCEL;
    return FIELD_EXIT_FORWARD;
}

// The fields of a form, edited one after another.
class FieldsEdit {
public:
    FieldsEdit(Controls controls, std::optional<UiRect> frame) : controls_(controls), frame_(frame) {}

    int run() {
        const int first = next_field(-1, 1);
        if (first == kNoControl) return kNoControl;
        begin(first, true);
        while (true) {
            if (const auto result = pass()) return *result;
        }
    }

private:
    bool is_field(int index) const {
        const ControlRecord& control = controls_[index];
        return control.as<TextFieldData>() && control.enabled();
    }
    bool is_edit_field(int index) const {
        return is_field(index) && controls_[index].has(kControlEditOnSelect);
    }

    int next_field(int from, int step) const {
        const int n = static_cast<int>(controls_.size());
        for (int i = 1; i <= n; ++i) {
            const int index = ((from + step * i) % n + n) % n;
            if (is_field(index) && (from == -1 || is_edit_field(index))) return index;
        }
        return from == -1 ? kNoControl : from;
    }

    void begin(int index, bool caret_at_end, int typed = 0) {
        ControlRecord& control = controls_[index];
        TextFieldData& data = *control.as<TextFieldData>();
        edited_ = index;
        typed_ = typed;
        field_.reset();
        field_.emplace(control.rect.left, control.rect.bottom, data.text, data.length, control.style,
                       caret_at_end);
    }

    void switch_to(int index, bool caret_at_end, int typed = 0) {
        field_->finish(true);
        begin(index, caret_at_end, typed);
    }

    int end_with(int result) {
        field_->finish(true);
        unhighlight();
        return result;
    }

    int cancel() {
        field_->finish(false);
        unhighlight();
        return kNoControl;
    }

    void highlight(int under) {
        const int wanted = under != edited_ && under != kNoControl && controls_[under].has(kControlHighlight)
                               ? under
                               : kNoControl;
        if (wanted == highlighted_) return;
        unhighlight();
        if (wanted != kNoControl) ui_control_invert(controls_[wanted]);
        highlighted_ = wanted;
    }
    void unhighlight() {
        if (highlighted_ != kNoControl) ui_control_invert(controls_[highlighted_]);
        highlighted_ = kNoControl;
    }

    std::optional<int> pass() {
        const UiPoint pointer = ui_pointer_pos(Poll::First);
        highlight(ui_controls_hit_test(controls_, pointer));
        if (const IdleHook& idle = ui_loop_settings().idle_hook) idle(pointer);
        field_->tend_caret();
        if (!ui_event_pending()) {
            ui_input_idle();
            return std::nullopt;
        }
        const InputEvent event = ui_event_wait();
        unhighlight();
        if (event.is_release() || event.source == EVENT_SOURCE_NONE) return std::nullopt;
        const int under = ui_controls_hit_test(controls_, ui_pointer_pos());
        if (state().hook) {
            const HookResult answer = state().hook(&controls_[edited_]);
            if (answer == HookResult::Cancel) return cancel();
            if (answer == HookResult::Accept) return end_with(under);
            if (answer == HookResult::Handled) return std::nullopt;
        }
        if (event.is_press()) return press(under);
        if (event.is_keyboard()) return key(event);
        return std::nullopt;
    }

    std::optional<int> press(int under) {
        if (under == edited_) {
            field_->click(ui_pointer_pos());
            return std::nullopt;
        }
        if (under == kNoControl) {
            if (frame_ && frame_->contains(ui_pointer_pos())) return std::nullopt;
            if (ui_loop_option(kLoopOutsideCancels)) return cancel();
            return std::nullopt;
        }
        if (controls_[under].has(kControlEndsDialog)) return end_with(under);
        if (is_edit_field(under)) switch_to(under, true);
        return std::nullopt;
    }

    std::optional<int> key(const InputEvent& event) {
        if ((event.with_ctrl() || event.with_alt()) && (event.is_char() || event.is_function())) {
            // Alt or Ctrl is what tells a button's key from typing, so a plain hot key answers to it too.
            InputEvent bare = event;
            bare.state &= ~static_cast<unsigned>(kStateAlt | kStateCtrl);
            int found = ui_controls_find_hotkey(controls_, event);
            if (found == kNoControl) found = ui_controls_find_hotkey(controls_, bare);
            if (found == kNoControl) return std::nullopt;
            if (controls_[found].has(kControlEndsDialog)) return end_with(found);
            if (is_edit_field(found) && found != edited_) switch_to(found, true);
            return std::nullopt;
        }
        if (event.is(Key::Enter)) {
            if (ui_loop_option(kLoopEnterEnds)) return end_with(0);
            switch_to(next_field(edited_, 1), true, 1);
            return std::nullopt;
        }
        if (event.is(Key::Esc)) {
            if (ui_loop_option(kLoopOtherKeyCancels)) return cancel();
            return std::nullopt;
        }
        const bool forward =
            event.is(Key::Down) || event.is(Key::Tab) || (event.is(Key::Right) && !field_->right());
        const bool back =
            event.is(Key::Up) || event.is(Key::ShiftTab) || (event.is(Key::Left) && !field_->left());
        if (forward) {
            switch_to(next_field(edited_, 1), false);
        } else if (back) {
            switch_to(next_field(edited_, -1), true);
        } else if (event.is_arrow() || edit_by_key(*field_, event, typed_ == 0)) {
            ++typed_;
        }
        return std::nullopt;
    }

    Controls controls_;
    std::optional<UiRect> frame_;
    std::optional<ActiveField> field_;
    int edited_ = kNoControl;
    int typed_ = 0;
    int highlighted_ = kNoControl;
};

}  // namespace

FieldExit ui_field_edit(int x, int y, std::string& text, int length, int style) {
    ActiveField field(x, y, text, length, style, false);
    const FieldResult result = edit_field(field);
    field.finish(result.ending == Ending::Kept);
    return ui_options().plain_field_exits ? plain_exit(result) : result.exit;
}

int ui_form_edit_fields(Controls controls, std::optional<UiRect> frame) {
    return FieldsEdit(controls, frame).run();
}

int ui_form_run_entry(FormRecord& form, int x, int y) {
    if (!form.laid_out() && !ui_form_build_entry(form)) return kNoControl;
    const ShownForm shown(form, x, y);
    if (!form.shown) return kNoControl;
    const ScopedValue options(ui_loop_settings().options, kLoopEntryForm);
    const ScopedValue hook(state().hook, FieldHook(ui_loop_settings().event_hook));
    return ui_form_edit_fields(form.controls.slice(0, form.controls.count()), ui_form_outer_rect(form));
}

FieldHook& ui_field_hook() {
    return state().hook;
}

void ui_field_set_hook(FieldHook hook) {
    state().hook = std::move(hook);
}

void ui_field_clear_hook() {
    state().hook = {};
}

void ui_field_set_copy(bool on) {
    state().copy = on;
}

}  // namespace kestrel
