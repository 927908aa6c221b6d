/*
 * Works out where a form goes, draws it there and takes it away again. Showing fits the form to
 * the font, measures its outer rectangle, chooses a corner, keeps it on the screen, shifts the
 * form by the difference and puts it up. Hiding gives back what was covered and leaves the form at
 * the origin. The alignment, the draw hook and the rectangle of the form shown last are shared by
 * all forms of a machine.
 */
#include "ui/forms/form.h"

#include <algorithm>

#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/input/tracking.h"
#include "ui/last_error.h"
#include "ui/scoped_value.h"
#include "ui/screen/save_under.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

struct FormModule {
    // Decides which point of the frame a plain position refers to; the special positions in
    // placed_start do not use it.
    Alignment alignment{Align::Start, Align::Start};
    FormDrawHook draw_hook{};
    // Written as a form is put up and kept after it is hidden, so a later form can still be placed
    // by it.
    UiRect last_form{};
};

FormModule& state() {
    return machine_local<FormModule>();
}

// Where an outer edge of `size` goes for a position on one axis, before it is kept on the screen.
int placed_start(int position, int size, int reference_start, int reference_end, int last_start, int last_end,
                 Align align) {
    switch (position) {
        // Both ends are inclusive, hence the + 1: a size of 20 within 0 to 99 starts at 40 and
        // covers 40 to 59.
        case kCentred: return reference_start + (reference_end - reference_start + 1 - size) / 2;
        case kAtLastForm: return last_start;
        case kCentredOnLastForm: return (last_start + last_end + 1 - size) / 2;
        default: return ui_align_pos(position, size, align);
    }
}

// The start edge wins when both cannot fit. On a screen of 0 to 99, a size of 20 wanted at 95 goes
// to 80, while a size of 120 goes to 0 and runs over the far end.
int kept_within(int start, int size, int screen_start, int screen_end) {
    return std::max(screen_start, std::min(start, screen_end - size + 1));
}

// Saves what the form covers, draws it and makes it a child of the current window.
void put_up(FormRecord& form) {
    const UiRect outer = ui_form_outer_rect(form);
    state().last_form = outer;
    // This must come before the drawing, or the form's own picture would be saved as what lies
    // under it.
    form.save_under = ui_saveunder_enabled() ? ui_saveunder_save(outer) : kNoSaveUnder;
    ui_form_draw(form);
    form.window = ui_current_window();
    if (form.window != kNoWindow) ui_window_attach_form(form.window, form);
    form.shown = true;
}

bool can_show(FormRecord& form) {
    if (form.shown) {
        ui_set_error_code(UiError::FormAlreadyShown);
        return false;
    }
    // Scaling changes the form's size, so it is done here, before a caller measures the outer
    // rectangle.
    ui_form_fit_font(form);
    if (!form.laid_out()) {
        ui_set_error_code(UiError::FormNotLaidOut);
        return false;
    }
    return true;
}

}  // namespace

bool ui_form_show(FormRecord& form, int x, int y) {
    if (!can_show(form)) return false;
    const UiRect reference = ui_client_rect();
    const UiRect screen = ui_screen_rect();
    // A reference into the shared state: it still tells of the earlier form here, as put_up
    // overwrites it only after the position is worked out.
    const UiRect& last = state().last_form;
    const UiRect outer = ui_form_outer_rect(form);
    int left = placed_start(x, outer.width(), reference.left, reference.right, last.left, last.right,
                            state().alignment.across);
    int top = placed_start(y, outer.height(), reference.top, reference.bottom, last.top, last.bottom,
                           state().alignment.down);
    left = kept_within(left, outer.width(), screen.left, screen.right);
    top = kept_within(top, outer.height(), screen.top, screen.bottom);
    // The position is meant for the frame's corner, so the shift is measured from the outer
    // rectangle, not from form.rect.
    ui_form_offset(form, left - outer.left, top - outer.top);
    put_up(form);
    return true;
}

bool ui_form_show_in_place(FormRecord& form) {
    if (!can_show(form)) return false;
    put_up(form);
    return true;
}

void ui_form_hide(FormRecord& form) {
    if (!form.shown) return;
    ui_saveunder_restore(form.save_under);
    form.save_under = kNoSaveUnder;
    if (form.window != kNoWindow) ui_window_detach_form(form.window, form);
    form.window = kNoWindow;
    form.shown = false;
    // It is the corner of form.rect that lands on (0, 0), not that of the frame. A form placed by
    // hand therefore loses its place once hidden.
    ui_form_offset(form, -form.rect.left, -form.rect.top);
}

bool ui_form_reshow(FormRecord& form, int x, int y) {
    ui_form_hide(form);
    return ui_form_show(form, x, y);
}

void ui_form_drag_move(FormRecord& form) {
    if (!form.shown) return;
    const UiRect moved = ui_drag_outline(ui_form_outer_rect(form), ui_client_rect());
    // The dragged outline gives a left upper corner. Under another alignment the same numbers
    // would be taken for a different point of the frame, so Start is set until the form is up
    // again.
    const ScopedValue alignment(state().alignment, Alignment{Align::Start, Align::Start});
    ui_form_reshow(form, moved.left, moved.top);
}

void ui_form_draw(const FormRecord& form) {
    if (form.style != kStyleHidden) ui_draw_label_box(form.rect, form.text, form.style);
    // The hook runs for a form of hidden style too, although no frame is drawn then.
    if (state().draw_hook) state().draw_hook(form);
    for (const ControlRecord& control : form.controls) {
        if (control.style != kStyleHidden) ui_control_draw(control);
    }
    for (const FormTextItem& item : form.text_items) ui_draw_text({item.x, item.y}, item.text, form.style);
    for (const FormLine& line : form.lines) ui_draw_line(line.from, line.to, ui_style_pen(form.style));
}

void ui_form_resave(FormRecord& form) {
    if (!form.shown || form.save_under == kNoSaveUnder) return;
    ui_saveunder_discard(form.save_under);
    // Takes the screen as it is now, so the form should be off it at this moment, for example
    // after ui_form_restore_under.
    form.save_under = ui_saveunder_save(ui_form_outer_rect(form));
}

void ui_form_restore_under(const FormRecord& form) {
    if (form.shown) ui_saveunder_put_back(form.save_under);
}

UiRect ui_form_outer_rect(const FormRecord& form) {
    return form.style == kStyleHidden ? form.rect : ui_style_outer_rect(form.rect, form.style);
}

// Everything in the form shares one coordinate system and has to move together. Controls from a
// shared table are moved in that table, so other forms using it see the move.
void ui_form_offset(FormRecord& form, int dx, int dy) {
    form.rect = form.rect.moved(dx, dy);
    ui_controls_offset(form.controls.slice(0, form.controls.count()), dx, dy);
    for (FormTextItem& item : form.text_items) {
        item.x += dx;
        item.y += dy;
    }
    for (FormLine& line : form.lines) {
        line.from = {line.from.x + dx, line.from.y + dy};
        line.to = {line.to.x + dx, line.to.y + dy};
    }
}

void ui_form_scale(FormRecord& form, const UiScale& scale) {
    form.rect = ui_rect_scale(form.rect, scale);
    ui_controls_scale(form.controls.slice(0, form.controls.count()), scale);
    for (FormTextItem& item : form.text_items) {
        item.x = scale.x(item.x);
        item.y = scale.y(item.y);
    }
    for (FormLine& line : form.lines) {
        line.from = {scale.x(line.from.x), scale.y(line.from.y)};
        line.to = {scale.x(line.to.x), scale.y(line.to.y)};
    }
}

void ui_form_fit_font(FormRecord& form) {
    if (form.design_cell.width <= 0 || form.design_cell.height <= 0) return;
    ui_form_scale(form, {ui_char_width(), form.design_cell.width, ui_line_height(), form.design_cell.height});
    // Cleared so that a second showing does not scale again: a form designed for cells 8 wide and
    // shown in a font 16 wide doubles in width once.
    form.design_cell = {};
}

// Takes plain positions only and does not keep the form on the screen. It changes coordinates
// without drawing.
void ui_form_place(FormRecord& form, int x, int y) {
    const UiRect outer = ui_form_outer_rect(form);
    const int left = ui_align_pos(x, outer.width(), state().alignment.across);
    const int top = ui_align_pos(y, outer.height(), state().alignment.down);
    ui_form_offset(form, left - outer.left, top - outer.top);
}

void ui_form_set_alignment(Alignment alignment) {
    state().alignment = alignment;
}

Alignment ui_form_alignment() {
    return state().alignment;
}

void ui_form_set_draw_hook(FormDrawHook hook) {
    state().draw_hook = std::move(hook);
}

}  // namespace kestrel
