/*
 * Runs the modal loops of the forms toolkit and the searches over a table of controls that they
 * rest on. The public entry points build a Loop, whose passes read one event at a time and turn it
 * into a Step: go on, or end with a result. The pointer marks the current control, so arrow keys
 * and hot keys move it and the next hit test picks the control up. A pop-up runs a nested Loop
 * inside its parent's. Nested loops share the settings, the event queue and the two result fields
 * of LoopModule, so the order in which these are written matters.
 */
#include "ui/forms/loop.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/forms/activate.h"
#include "ui/forms/kinds.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr int kFirstItemShift = 4;
constexpr int kLastItemShift = 16;
// Navigation bits that a pop-up's controls inherit from a parent in a column bar, and in a row bar.
constexpr unsigned kParentInColumn = (kNavUp | kNavDown) << kNavParentShift;
constexpr unsigned kParentInRow = kNavLeft << kNavParentShift;

struct LoopModule {
    LoopSettings settings{};
    // Kept apart from settings.item_shift because a long table may need more bits, and a result
    // must be split by the shift that packed it.
    int result_shift = LoopSettings{}.item_shift;  // of the last select loop's result
    // Set by hand_back and cleared by the loop that ends on it, so that one arrow ends one loop.
    bool handed_back = false;                      // an arrow was posted for the loop of the pop-up's parent
};

LoopModule& state() {
    return machine_local<LoopModule>();
}

// Both tests are needed: a control of another kind has no PopupData, and a PopupData may have no
// form.
bool has_popup(const ControlRecord& control) {
    return control.as<PopupData>() != nullptr && control.as<PopupData>()->form != nullptr;
}

// The posted key carries the shift state of the last event, so a navigation key turned into Enter
// or Esc keeps its modifiers.
void post_key(Key key) {
    ui_event_post(InputEvent::of(key, ui_event_last().state));
}

// The inverted rectangle that follows the pointer over the controls.
class Highlighter {
public:
    explicit Highlighter(Controls controls) : controls_(controls) {}

    // The rectangle is compared as well as the index, since it depends on the pointer and can
    // change within one control. The old highlight must go before index_ and rect_ change, because
    // invert() works from them.
    void follow(int index, UiPoint pointer) {
        const UiRect rect =
            index == kNoControl ? UiRect{} : ui_control_highlight_rect(controls_[index], pointer);
        if (index == index_ && rect == rect_) return;
        off();
        index_ = index;
        rect_ = rect;
        on();
    }
    // Inverting twice restores the screen, so shown_ has to tell exactly whether an inversion is
    // outstanding.
    void on() {
        if (shown_ || index_ == kNoControl || !controls_[index_].has(kControlHighlight)) return;
        invert();
        shown_ = true;
    }
    void off() {
        if (!shown_) return;
        invert();
        shown_ = false;
    }
    // After an activation, which may have moved the part that was highlighted, or the pointer.
    void resume(UiPoint pointer) {
        off();
        index_ = ui_controls_hit_test(controls_, pointer);
        rect_ = index_ == kNoControl ? UiRect{} : ui_control_highlight_rect(controls_[index_], pointer);
        on();
    }
    // Leaves the highlight on `index` alone, or else on nothing.
    void finish(int index, Highlight highlight) {
        // The range check is needed because an event hook can end a loop with a number that is no
        // index of this table.
        if (highlight == Highlight::Keep && index >= 0 && index < static_cast<int>(controls_.size())) {
            follow(index, ui_pointer_pos());
        } else {
            off();
        }
    }

private:
    void invert() const {
        const ControlRecord& control = controls_[index_];
        if (rect_ == control.rect) {
            ui_control_invert(control);
        } else {
            ui_invert_rect(rect_);
        }
    }

    Controls controls_;
    int index_ = kNoControl;
    UiRect rect_{};
    bool shown_ = false;
};

enum class LoopStyle { Select, Run };

// What one event does to a loop: nothing, or end it with a result.
using Step = std::optional<int>;
// An empty Step goes on, whereas a Step holding kNoControl ends the loop with that result.
constexpr Step kGoOn = std::nullopt;

class Loop {
public:
    // In a table without pop-ups the item is 0, so the packed result equals the bare index. With
    // pop-ups it starts at -1, which marks a plain control.
    Loop(Controls controls, LoopStyle style, std::optional<UiRect> frame)
        : controls_(controls),
          style_(style),
          frame_(frame),
          highlighter_(controls),
          item_(std::any_of(controls.begin(), controls.end(), has_popup) ? -1 : 0) {}

    int run(Highlight highlight) {
        Step result = start();
        while (!result) result = pass();
        const int index = *result;
        highlighter_.finish(index, highlight);
        // kNoControl and a hook's own result go back as they are, without an item packed in. A
        // pop-up's loop has written result_shift before this point, so the shift left behind
        // belongs to the outer result.
        if (style_ == LoopStyle::Select && index >= 0 && !hook_result_) {
            // Wide enough that no index of the table, nor one with the item -1, reads as another.
            state().result_shift =
                std::max(ui_form_item_shift(), static_cast<int>(std::bit_width(controls_.size())));
            // With shift 4, index 3 and item 2 give 3 | 32 = 35, and index 3 with item -1 gives 3
            // | -16 = -13. A table of 16 controls needs 5 bits, as index 15 with item -1 would
            // give -1 at shift 4.
            return index | static_cast<int>(static_cast<unsigned>(item_) << state().result_shift);
        }
        return index;
    }

private:
    // A run loop edits a leading text field at once.
    Step start() {
        if (style_ != LoopStyle::Run || controls_.empty()) return kGoOn;
        const ControlRecord& first = controls_[0];
        if (!first.as<TextFieldData>() || !first.has(kControlEditOnSelect)) return kGoOn;
        // The pointer goes onto the field first, so that the field is the current control while it
        // is edited. The activation may end the loop before any event is read.
        ui_point_at(first);
        highlighter_.follow(0, ui_pointer_pos());
        return activate(0);
    }

    Step pass() {
        const UiPoint pointer = ui_pointer_pos(Poll::First);
        highlighter_.follow(ui_controls_hit_test(controls_, pointer), pointer);
        // The idle hook runs on each pass, including those that go on to handle an event.
        if (state().settings.idle_hook) state().settings.idle_hook(pointer);
        if (!ui_event_pending()) {
            ui_input_idle();
            return kGoOn;
        }
        const InputEvent event = ui_event_wait();
        // An event without a source is dropped here, before the event hook is asked.
        if (event.source == EVENT_SOURCE_NONE) return kGoOn;
        // Tested again because the pointer may have moved since the highlight was placed, for
        // instance in the idle hook.
        const int under = ui_controls_hit_test(controls_, ui_pointer_pos());
        if (state().settings.event_hook) {
            const HookResult answer =
                state().settings.event_hook(under == kNoControl ? nullptr : &controls_[under]);
            switch (answer) {
                case HookResult::Cancel: return kNoControl;
                // Accept takes the control as it stands, without opening its pop-up, and gives
                // kNoControl when the pointer is on none.
                case HookResult::Accept: return under;
                case HookResult::Handled: return kGoOn;
                case HookResult::Pass: break;
                // Any other answer becomes the loop's result unchanged; hook_result_ keeps run()
                // from packing an item into it.
                default: hook_result_ = true; return static_cast<int>(answer);
            }
        }
        // Mouse releases reach key() too, where each test asks for a keyboard event, so they
        // change nothing.
        if (event.is_press()) return press(under);
        return key(event, under);
    }

    Step press(int under) {
        if (under == kNoControl) {
            // A frame decides before the options do: inside it the press is ignored, outside it
            // the loop ends even without kLoopOutsideCancels.
            if (frame_) return frame_->contains(ui_pointer_pos()) ? kGoOn : Step{kNoControl};
            if (ui_loop_option(kLoopOutsideCancels)) return kNoControl;
            // The select loop takes the press as a key that names no control; the run loop lets it be.
            const bool as_other_key = style_ == LoopStyle::Select && ui_loop_option(kLoopOtherKeyCancels);
            return as_other_key ? Step{kNoControl} : kGoOn;
        }
        return choose(under, Chosen::ByPointer);
    }

    Step key(const InputEvent& event, int under) {
        // Enter joins the hot keys when no control is under the pointer, so that a control marked
        // kHotKeyAlsoEnter can answer it. On a control, Enter chooses that control further down.
        if (event.is_char() || event.is_function() || (event.is(Key::Enter) && under == kNoControl)) {
            const int found = ui_controls_find_hotkey(controls_, event);
            if (found == kNoControl) return ui_loop_option(kLoopOtherKeyCancels) ? Step{kNoControl} : kGoOn;
            ui_point_at(controls_[found]);
            highlighter_.follow(found, ui_pointer_pos());
            return choose(found, Chosen::ByKey);
        }
        if (event.is(Key::Enter)) return choose(under, Chosen::ByKey);
        if (event.is_arrow()) {
            // The index is not needed, as the move of the pointer is the effect; the next pass
            // highlights what lies under it.
            ui_controls_navigate(controls_, under, event.key());
            // When hand_back has posted the arrow again, this loop ends without reading it. The
            // parent's loop then reads it and moves on from the pop-up's control. Clearing the
            // flag here keeps that same arrow from ending the parent too.
            if (!std::exchange(state().handed_back, false)) return kGoOn;
            return kNoControl;
        }
        if (event.is(Key::Home) || event.is(Key::End)) {
            if (!controls_.empty()) ui_point_at(event.is(Key::Home) ? controls_.front() : controls_.back());
            return kGoOn;
        }
        if (event.is(Key::Esc) && (frame_ || ui_loop_option(kLoopEscCancels))) {
            return style_ == LoopStyle::Run && !frame_ ? under : kNoControl;
        }
        return kGoOn;
    }

    enum class Chosen { ByPointer, ByKey };

    // Run style activates in place. Select style returns a plain control at once, and a control
    // with a pop-up only after the pop-up has given an item; a cancelled pop-up leaves this loop
    // running.
    Step choose(int index, Chosen how) {
        if (style_ == LoopStyle::Run) return activate(index);
        if (!has_popup(controls_[index])) return index;
        const int item = ui_popup_run_select(controls_[index]);
        if (item != kNoControl) {
            item_ = item;
            return index;
        }
        // After a keyboard cancel the pointer still lies where the pop-up was, so it is put back
        // on the parent control for the next key to start from.
        if (how == Chosen::ByKey || !ui_event_last().is_mouse()) {
            ui_point_at(controls_[index]);
        } else if (ui_event_last().is_press() &&
                   ui_controls_hit_test(controls_, ui_pointer_pos(Poll::First)) != kNoControl) {
            // A press that closed the pop-up but landed on a control of this table is posted
            // again, so one click both closes the pop-up and acts on that control.
            ui_event_post(ui_event_last());
        }
        return kGoOn;
    }

    Step activate(int index) {
        // The highlight is taken off before the control draws itself; a later inversion over
        // changed pixels would not restore them. Afterwards the control is looked up anew, as the
        // pointer may have moved.
        highlighter_.off();
        const Activation result = ui_control_activate_in_loop(controls_, index);
        highlighter_.resume(ui_pointer_pos(Poll::First));
        switch (result) {
            case Activation::GoesOn: return kGoOn;
            case Activation::Ends: return index;
            case Activation::Cancels: return kNoControl;
        }
        return kGoOn;
    }

    Controls controls_;
    LoopStyle style_;
    std::optional<UiRect> frame_;
    Highlighter highlighter_;
    int item_;
    bool hook_result_ = false;
};

// Each call has its own Loop, so a pop-up's loop leaves its parent's highlight and item untouched.
int run_loop(Controls controls, LoopStyle style, Highlight highlight, std::optional<UiRect> frame = {}) {
    return Loop(controls, style, frame).run(highlight);
}

bool may_use(const ControlRecord& control) {
    return control.enabled();
}

int count(Controls controls) {
    return static_cast<int>(controls.size());
}

// Steps from `current` by `step`, wrapping round, to the first control that `fits`; `current` when none.
template <typename Fits>
int step_to(Controls controls, int current, int step, Fits fits) {
    const int n = count(controls);
    if (n == 0) return kNoControl;
    // With no current control the search starts just outside the table, so that its first step
    // lands on the first or the last control.
    int index = current == kNoControl ? (step > 0 ? -1 : n) : current;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the dividend from going negative: from index 0 of 5, step -1 gives (0 - 1
        // + 5) % 5 = 4.
        index = (index + step + n) % n;
        if (index != current && fits(controls[index])) return index;
    }
    return current;
}

enum class Axis { Vertical, Horizontal };

// The neighbour of `from` that lies before (step -1) or after it on an axis: first one that overlaps it
// across the axis, searching away from it in the table, then the nearest one regardless.
int neighbour(Controls controls, int from, Axis axis, int step) {
    const UiRect& origin = controls[from].rect;
    // Compares top or left edges strictly, so controls that start level with the origin are not
    // beyond it.
    const auto lies_beyond = [&](const UiRect& r) {
        const int edge = axis == Axis::Vertical ? r.top : r.left;
        const int own = axis == Axis::Vertical ? origin.top : origin.left;
        return step < 0 ? edge < own : edge > own;
    };
    const auto overlaps = [&](const UiRect& r) {
        return axis == Axis::Vertical ? ui_rects_overlap_x(r, origin) : ui_rects_overlap_y(r, origin);
    };
    // Table order decides here, not distance: the first control that fits is taken even if a later
    // one is closer.
    for (int i = from + step; i >= 0 && i < count(controls); i += step) {
        if (may_use(controls[i]) && lies_beyond(controls[i].rect) && overlaps(controls[i].rect)) return i;
    }
    int nearest = kNoControl;
    int nearest_gap = 0;
    for (int i = 0; i < count(controls); ++i) {
        const UiRect& r = controls[i].rect;
        if (i == from || !may_use(controls[i]) || !lies_beyond(r)) continue;
        const int gap =
            axis == Axis::Vertical ? std::abs(r.top - origin.top) : std::abs(r.left - origin.left);
        // The strict comparison leaves a tie with the lower index: gaps of 20, 12 and 12 choose
        // the second control.
        if (nearest == kNoControl || gap < nearest_gap) {
            nearest = i;
            nearest_gap = gap;
        }
    }
    if (nearest != kNoControl) return nearest;
    // With nothing beyond on this axis, the arrow follows table order and wraps, so Down on the
    // lowest control can lead back to the first.
    return step < 0 ? ui_controls_prev_enabled(controls, from) : ui_controls_next_enabled(controls, from);
}

// Hands an arrow back to the loop of the pop-up's parent, which ends this loop.
void hand_back(Key arrow) {
    post_key(arrow);
    state().handed_back = true;
}

// Gives the control to move to, or kNoControl when the arrow does nothing or was turned into a
// posted key. Such a key is read on a later pass and treated like a typed one, so a posted Esc
// still depends on kLoopEscCancels in a loop without a frame.
int navigate_from(Controls controls, int current, Key arrow) {
    const ControlRecord& control = controls[current];
    const unsigned nav = control.navigation;
    switch (arrow) {
        case Key::Up:
            if (current == 0 && nav >= kParentInRow) {
                post_key(Key::Esc);
                return kNoControl;
            }
            return (nav & kNavUp) ? neighbour(controls, current, Axis::Vertical, -1) : kNoControl;
        case Key::Down:
            if (nav & kNavDown) return neighbour(controls, current, Axis::Vertical, 1);
            // Down has no neighbour to go to here, so it opens the pop-up through Enter, which
            // chooses the control under the pointer.
            if (has_popup(control)) post_key(Key::Enter);
            return kNoControl;
        case Key::Left:
            if (nav & kNavLeft) return neighbour(controls, current, Axis::Horizontal, -1);
            // Under a row bar, Left goes on to the bar's neighbouring control. Under a column bar
            // it just backs out of the pop-up.
            if (nav & kParentInRow) {
                hand_back(Key::Left);
            } else if (nav & kParentInColumn) {
                post_key(Key::Esc);
            }
            return kNoControl;
        case Key::Right:
            if (nav & kNavRight) return neighbour(controls, current, Axis::Horizontal, 1);
            // A pop-up of the control's own comes before the parent bar, so Right opens a nested
            // menu where there is one.
            if (has_popup(control)) {
                post_key(Key::Enter);
            } else if (nav & kParentInRow) {
                hand_back(Key::Right);
            }
            return kNoControl;
        default: return kNoControl;
    }
}

UiPoint popup_corner(const ControlRecord& control, LoopStyle style) {
    // Below the control when its own navigation is exactly that of a row, otherwise beside it.
    const bool below = (control.navigation & kNavAll) == kNavRow;
    if (style == LoopStyle::Select) {
        const UiRect& r = control.rect;
        // Edges belong to the rectangle, so + 1 is the first pixel past it. A control from (10,
        // 20) to (49, 35) gets its pop-up at (10, 36) below or (50, 20) beside.
        return below ? UiPoint{r.left, r.bottom + 1} : UiPoint{r.right + 1, r.top};
    }
    const UiRect r = ui_style_outer_rect(control.rect, control.style);
    return below ? UiPoint{r.left, r.bottom + 2} : UiPoint{r.right + 2, r.top + ui_line_height()};
}

int run_popup(ControlRecord& control, LoopStyle style) {
    if (!has_popup(control)) return kNoControl;
    FormRecord& popup = *control.as<PopupData>()->form;
    UiPoint corner = popup_corner(control, style);
    // The hook gets the corner by reference before the form is shown, so its change takes effect.
    if (state().settings.popup_hook) state().settings.popup_hook(popup, corner);
    const Alignment alignment = ui_form_alignment();
    // The corner is meant as the form's start on both axes, whatever alignment the caller has set.
    // That setting is restored straight after showing, also when showing fails.
    ui_form_set_alignment({Align::Start, Align::Start});
    const bool shown = ui_form_show(popup, corner.x, corner.y);
    ui_form_set_alignment(alignment);
    // A pop-up that could not be shown looks like a cancelled one to the caller.
    if (!shown) return kNoControl;
    int result = kNoControl;
    if (style == LoopStyle::Select) {
        // After a key the pointer moves into the pop-up so that the arrows have a control to start
        // from; after a mouse event it stays where the user has it.
        if (!ui_event_last().is_mouse() && popup.controls.count() > 0) ui_point_at(popup.controls[0]);
        result = run_loop(popup.controls.slice(0, popup.controls.count()), style, Highlight::Keep);
    } else {
        result = run_loop(popup.controls.slice(0, popup.controls.count()), style, Highlight::Remove);
    }
    ui_form_hide(popup);
    return result;
}

}  // namespace

LoopSettings& ui_loop_settings() {
    // Loops read these settings afresh on each use, so a change made by a hook or callback also
    // affects a loop already running.
    return state().settings;
}

void ui_form_set_loop_options(unsigned options) {
    state().settings.options = options;
}

unsigned ui_form_loop_options() {
    return state().settings.options;
}

bool ui_loop_option(unsigned option) {
    // Given several bits at once, this is true when at least one of them is set.
    return (state().settings.options & option) != 0;
}

void ui_form_set_event_hook(EventHook hook) {
    state().settings.event_hook = std::move(hook);
}

void ui_form_set_idle_hook(IdleHook hook) {
    state().settings.idle_hook = std::move(hook);
}

void ui_form_set_popup_hook(PopupHook hook) {
    state().settings.popup_hook = std::move(hook);
}

void ui_form_set_item_shift(int bits) {
    // A new shift affects later results; one already returned is still split by result_shift.
    if (bits >= kFirstItemShift && bits <= kLastItemShift) state().settings.item_shift = bits;
}

int ui_form_item_shift() {
    return state().settings.item_shift;
}

int ui_form_select(Controls controls, Highlight highlight) {
    return run_loop(controls, LoopStyle::Select, highlight);
}

int ui_selected_index(int result) {
    if (result == kNoControl) return kNoControl;
    // The mask undoes the packing: at shift 4, 35 & 15 and -13 & 15 both give 3.
    return result & ((1 << state().result_shift) - 1);
}

int ui_selected_item(int result) {
    if (result == kNoControl) return kNoControl;
    // The shift keeps the sign, so -13 >> 4 gives back the item -1, and 35 >> 4 gives 2.
    return result >> state().result_shift;
}

int ui_form_run(Controls controls, Highlight highlight) {
    return run_loop(controls, LoopStyle::Run, highlight);
}

int ui_form_select_dialog(FormRecord& form, Highlight highlight) {
    // The frame is measured once, before the loop starts.
    return run_loop(form.controls.slice(0, form.controls.count()), LoopStyle::Select, highlight,
                    ui_form_outer_rect(form));
}

int ui_form_run_dialog(FormRecord& form, Highlight highlight) {
    return run_loop(form.controls.slice(0, form.controls.count()), LoopStyle::Run, highlight,
                    ui_form_outer_rect(form));
}

int ui_popup_run_select(ControlRecord& control) {
    return run_popup(control, LoopStyle::Select);
}

int ui_popup_run(ControlRecord& control) {
    return run_popup(control, LoopStyle::Run);
}

// Where controls overlap, the first enabled one in the table wins. A slider counts just on its
// thumb and a scroller on any of its parts; elsewhere on them the search goes on to later
// controls.
int ui_controls_hit_test(Controls controls, UiPoint point) {
    for (int i = 0; i < count(controls); ++i) {
        const ControlRecord& control = controls[i];
        if (!control.enabled() || !control.rect.contains(point)) continue;
        if (control.as<SliderData>() || control.as<ScrollerData>()) {
            const ControlPart part = ui_control_hit_part(control, point);
            const bool counts =
                control.as<SliderData>() ? part == ControlPart::Thumb : part != ControlPart::None;
            if (!counts) continue;
        }
        return i;
    }
    return kNoControl;
}

int ui_controls_find_hotkey(Controls controls, const InputEvent& event) {
    const HotKey pressed(event.code, event.state);
    for (int i = 0; i < count(controls); ++i) {
        const ControlRecord& control = controls[i];
        if (!control.enabled()) continue;
        if (event.is_char() || event.is_function()) {
            // A key of 0 means that the control has no hot key.
            if (control.hot_key.key != 0 && ui_hotkey_match(control.hot_key, pressed)) return i;
        }
        if (event.is(Key::Enter) && (control.hot_key.shift & kHotKeyAlsoEnter)) return i;
        if (event.is_char(' ') && (control.hot_key.shift & kHotKeyAlsoSpace)) return i;
    }
    return kNoControl;
}

int ui_controls_navigate(Controls controls, int current, Key arrow) {
    if (controls.empty()) return kNoControl;
    int found = kNoControl;
    if (current == kNoControl) {
        // With no current control, Up and Left enter the table at its last enabled control, Down
        // and Right at its first.
        found = arrow == Key::Up || arrow == Key::Left ? ui_controls_prev_enabled(controls, kNoControl)
                                                       : ui_controls_next_enabled(controls, kNoControl);
    } else {
        found = navigate_from(controls, current, arrow);
    }
    if (found != kNoControl) ui_point_at(controls[found]);
    return found;
}

int ui_controls_prev_enabled(Controls controls, int current) {
    return step_to(controls, current, -1, may_use);
}

int ui_controls_next_enabled(Controls controls, int current) {
    return step_to(controls, current, 1, may_use);
}

int ui_controls_prev_in_group(Controls controls, int current) {
    // With no current control the search is made in group 0.
    const int group = current == kNoControl ? 0 : controls[current].group;
    return step_to(controls, current, -1,
                   [&](const ControlRecord& c) { return may_use(c) && c.group == group; });
}

int ui_controls_next_in_group(Controls controls, int current) {
    const int group = current == kNoControl ? 0 : controls[current].group;
    return step_to(controls, current, 1,
                   [&](const ControlRecord& c) { return may_use(c) && c.group == group; });
}

void ui_point_at(const ControlRecord& control) {
    const auto* slider = control.as<SliderData>();
    const auto* spinner = control.as<SpinnerData>();
    // On a spinner, its forward arrow: Enter then steps it.
    const UiRect& target = slider ? slider->thumb : spinner ? spinner->right_arrow : control.rect;
    // One pixel in from the lower right corner, but never left of or above the target: edges 10 to
    // 49 give 48, and a target one pixel wide at 10 gives 10.
    ui_pointer_move({std::max(target.left, target.right - 1), std::max(target.top, target.bottom - 1)});
}

}  // namespace kestrel
