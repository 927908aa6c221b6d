/*
 * Gives controls their kind: slider, gauge, spinner, text list, scroller, and a scroll bar made of
 * six separate controls. A setup or init function stores the geometry and state in the record, the
 * draw function paints from them, and the drag, step, set or edit functions change them and
 * repaint. Sliders and scrollers share the same thumb code, and their percentage is not stored but
 * read from where the thumb stands. A function given a control of another kind does nothing or
 * returns a neutral value.
 */
#include "ui/forms/kinds.h"

#include <algorithm>

#include "platform/machine/arithmetic.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/shapes.h"
#include "ui/forms/field.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/options.h"
#include "ui/scoped_value.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

// The spinner, text list and scroller start with these flags. The slider and gauge setups leave
// the control's flags as they were.
constexpr unsigned kKindFlags = kControlEnabled | kControlHighlight;

// Anything but Down counts as across, so the code below has just two cases to deal with.
bool across(Orientation orientation) {
    return orientation != Orientation::Down;
}

int slider_percent(const SliderData& slider) {
    // The end is the last position the thumb's start can take, not the end of the track. With a
    // start of 10 and an end of 60, a thumb at 35 gives 50 percent.
    return sys_mul_div_round(100, slider.position() - slider.start, slider.end - slider.start);
}

void place_thumb(SliderData& slider, int position) {
    // The inner max keeps the bounds in order, which std::clamp requires, should the end lie
    // before the start.
    position = std::clamp(position, slider.start, std::max(slider.start, slider.end));
    // Moving by the difference keeps the thumb's length and its place across the track.
    const int d = position - slider.position();
    slider.thumb = across(slider.orientation) ? slider.thumb.moved(d, 0) : slider.thumb.moved(0, d);
}

// Percentages are rounded to whole pixels, so a value may not read back exactly: over a travel of
// 30 pixels, 36 percent puts the thumb at 11, which reads as 37.
void set_percent(SliderData& slider, int percent) {
    place_thumb(slider, slider.start +
                            sys_mul_div_round(slider.end - slider.start, std::clamp(percent, 0, 100), 100));
}

SliderData make_slider(const UiRect& track, Orientation orientation, int thumb_length) {
    const bool is_across = across(orientation);
    const int track_length = is_across ? track.width() : track.height();
    // A thumb longer than the track is cut to it; start and end then coincide and it cannot
    // travel.
    const int length =
        thumb_length == kDefaultLength ? track_length / 2 : std::min(thumb_length, track_length);
    SliderData slider{.orientation = orientation};
    slider.start = is_across ? track.left : track.top;
    // Leaves room for the thumb itself. A track of 0 to 99 with the default length gets a thumb of
    // 50 pixels, whose start can go from 0 to 50.
    slider.end = (is_across ? track.right : track.bottom) - length + 1;
    slider.thumb = is_across ? UiRect{track.left, track.top, track.left + length - 1, track.bottom}
                             : UiRect{track.left, track.top, track.right, track.top + length - 1};
    return slider;
}

// Solid in the face colour of the step buttons, so that it stands out from its dotted track as a button
// would, with a grip line across its middle.
void draw_thumb(const UiRect& thumb, Orientation orientation) {
    const int style = across(orientation) ? kStyleThumbAcross : kStyleThumbDown;
    ui_paint_rect(thumb, ui_style_back(across(orientation) ? kStyleStepLeft : kStyleStepUp));
    const FrameColors colours = ui_frame_colors();
    ui_outline_rect(thumb, colours.light, colours.dark);
    const UiPoint centre = thumb.centre();
    // Keeps the grip line clear of the light and dark outline drawn above.
    const UiRect inner = thumb.grown(-3);
    if (across(orientation)) {
        ui_draw_line({centre.x, inner.top}, {centre.x, inner.bottom}, ui_style_pen(style));
    } else {
        ui_draw_line({inner.left, centre.y}, {inner.right, centre.y}, ui_style_pen(style));
    }
}

// Moves the thumb after the pointer until the button goes up or the pointer leaves the thumb.
void drag_thumb(ControlRecord& control, SliderData& slider, const std::function<void()>& redraw,
                const std::function<void(int)>& on_move) {
    const bool is_across = across(slider.orientation);
    const auto along = [&](UiPoint p) { return is_across ? p.x : p.y; };
    // How far into the thumb it was seized; keeping this distance stops the thumb from jumping to
    // the pointer. Seized at 47 with the thumb at 40, the grip is 7, and a pointer at 60 puts the
    // thumb at 53.
    const int grip = along(ui_pointer_pos(Poll::First)) - slider.position();
    while (true) {
        // There may be no event; the pointer is still followed on each pass.
        const std::optional<InputEvent> event = ui_event_next();
        const UiPoint pointer = ui_pointer_pos();
        const int before = slider.position();
        place_thumb(slider, along(pointer) - grip);
        // Redrawing and reporting happen only when the thumb has moved by a pixel or more.
        // Neighbouring positions can still report the same percentage on a long track.
        if (slider.position() != before) {
            redraw();
            if (on_move) on_move(slider_percent(slider));
        }
        // Only leaving sideways ends the drag. Along the track the pointer may run past either end
        // while the thumb waits there.
        const bool beside = is_across ? pointer.y < slider.thumb.top || pointer.y > slider.thumb.bottom
                                      : pointer.x < slider.thumb.left || pointer.x > slider.thumb.right;
        if (beside || (event && (event->is_release() || event->is(Key::Enter)))) break;
    }
    (void)control;
}

// The value box can be lower than a line of text; the text's cells are kept off its frame.
void draw_spinner_value(const ControlRecord& control, const SpinnerData& spinner) {
    // The style and the narrowed clip set below are for this drawing alone, so the port is saved
    // first.
    const SavedPort saved;
    ui_use_style(control.style);
    // Cleared before the test for items, so a spinner without items shows an empty box rather than
    // an old value.
    ui_fill_rect(spinner.value, FillPattern::Back);
    if (spinner.items.empty()) return;
    // Cuts off an item that is wider than the box, since init does not compare the items with the
    // width it is given.
    gfx_port().clip = gfx_port().clip.intersection(spinner.value);
    ui_msgline_draw(spinner.items[static_cast<std::size_t>(spinner.current)], spinner.value);
}

void draw_step_arrow(const UiRect& rect, ArrowDirection direction, int style, bool base) {
    ui_draw_label_box(rect, "", style);
    ui_draw_arrow(rect.grown(-2), {.direction = direction,
                                   .outline_colour = kColourBlack,
                                   .fill_colour = ui_map_colour(ui_style_pen(style)),
                                   .base_line = base});
}

int textlist_base(const ControlRecord& control, int row) {
    return control.rect.top + (row + 1) * ui_line_height() + 1;
}

int textlist_row_at(const ControlRecord& control, const TextListData& list, UiPoint at) {
    // The inverse of textlist_base: with the same numbers, y from 102 to 117 is row 0 and 118
    // begins row 1.
    const int row = (at.y - control.rect.top - 2) / ui_line_height();
    // Points on the frame go to the nearest row. An empty list gives 0 as well, which is no valid
    // index, so callers must rule that out first.
    return std::clamp(row, 0, std::max(static_cast<int>(list.lines.size()) - 1, 0));
}

ArrowDirection back_arrow(Orientation orientation) {
    return across(orientation) ? ArrowDirection::Left : ArrowDirection::Up;
}

ArrowDirection forward_arrow(Orientation orientation) {
    return across(orientation) ? ArrowDirection::Right : ArrowDirection::Down;
}

}  // namespace

// The whole rectangle becomes the track and the thumb starts at its beginning, that is at 0
// percent. Calling this again loses the old position.
void ui_slider_setup(ControlRecord& control, const UiRect& rect, Orientation orientation, int thumb_length) {
    control.rect = rect;
    control.data = make_slider(rect, orientation, thumb_length);
    control.style = across(orientation) ? kStyleSliderAcross : kStyleSliderDown;
}

void ui_slider_draw(const ControlRecord& control) {
    const auto* slider = control.as<SliderData>();
    if (!slider) return;
    // The track goes first because the thumb is painted over it; this also covers the place the
    // thumb has left.
    ui_draw_label_box(control.rect, "", control.style);
    draw_thumb(slider->thumb, slider->orientation);
}

// Runs until the drag is over and returns the final percentage. The slider is already redrawn when
// on_move is called. A result of 0 can also mean that the control is no slider.
int ui_slider_drag(ControlRecord& control, const std::function<void(int)>& on_move) {
    auto* slider = control.as<SliderData>();
    if (!slider) return 0;
    drag_thumb(
        control, *slider, [&] { ui_slider_draw(control); }, on_move);
    return slider_percent(*slider);
}

void ui_slider_set(ControlRecord& control, int percent, Redraw redraw) {
    if (auto* slider = control.as<SliderData>()) {
        set_percent(*slider, percent);
        if (redraw == Redraw::Yes) ui_slider_draw(control);
    } else if (control.as<ScrollerData>()) {
        ui_scroller_set(control, percent, redraw);
    }
}

// Offset and length are in pixels along the track, not percentages. The slider is rebuilt from the
// control's rectangle, so its travel fits the new length.
void ui_slider_set_thumb(ControlRecord& control, int offset, int length, Redraw redraw) {
    auto* slider = control.as<SliderData>();
    if (!slider) return;
    *slider = make_slider(control.rect, slider->orientation, std::max(length, 1));
    // Clamped to the new travel: on a track of 0 to 99 with a thumb of 20, an offset of 90 ends at
    // 80.
    place_thumb(*slider, slider->start + offset);
    if (redraw == Redraw::Yes) ui_slider_draw(control);
}

int ui_slider_percent(const ControlRecord& control) {
    if (const auto* slider = control.as<SliderData>()) return slider_percent(*slider);
    if (const auto* scroller = control.as<ScrollerData>()) return slider_percent(scroller->slider);
    return 0;
}

void ui_gauge_setup(ControlRecord& control, const UiRect& rect, Orientation orientation, int divisions) {
    control.rect = rect;
    control.data = GaugeData{orientation, divisions, 0};
    control.style = across(orientation) ? kStyleGaugeAcross : kStyleGaugeDown;
}

void ui_gauge_draw(const ControlRecord& control) {
    const auto* gauge = control.as<GaugeData>();
    if (!gauge) return;
    const UiRect& r = control.rect;
    ui_draw_style_frame(r, control.style);
    ui_use_style(control.style);
    UiRect filled = r;
    UiRect rest = r;
    if (across(gauge->orientation)) {
        // The filled part ends one pixel before the rest begins. Across 0 to 199, 30 percent fills
        // 0 to 59 and leaves 60 to 199.
        filled.right = r.left + sys_mul_div_round(r.width(), gauge->percent, 100) - 1;
        rest.left = filled.right + 1;
    } else {
        // An upright gauge fills from the bottom: over 0 to 99, 30 percent fills 70 to 99.
        filled.top = r.bottom - sys_mul_div_round(r.height(), gauge->percent, 100) + 1;
        rest.bottom = filled.top - 1;
    }
    // At 0 percent the filled rectangle is inside out, with its end before its start, and at 100
    // percent the rest is; neither may be painted.
    if (gauge->percent > 0) ui_fill_rect(filled, FillPattern::Back);
    if (gauge->percent < 100) ui_fill_rect(rest, FillPattern::Half);
    // The label serves the ruler here, so a gauge without one has no ruler.
    if (control.label.empty()) return;
    if (across(gauge->orientation)) {
        ui_draw_gauge_ruler_across(r, control.label, control.style, gauge->divisions);
    } else {
        ui_draw_gauge_ruler_down(r, control.label, control.style, gauge->divisions);
    }
}

void ui_gauge_set_percent(ControlRecord& control, int percent, Redraw redraw) {
    auto* gauge = control.as<GaugeData>();
    if (!gauge) return;
    gauge->percent = std::clamp(percent, 0, 100);
    if (redraw == Redraw::Yes) ui_gauge_draw(control);
}

int ui_gauge_click(ControlRecord& control) {
    const auto* gauge = control.as<GaugeData>();
    const UiPoint at = ui_pointer_pos();
    if (!gauge || !control.rect.contains(at)) return -1;
    const UiRect& r = control.rect;
    // Divides by the distance between the edge pixels, one less than the width, so that both 0 and
    // 100 can be reached. On 0 to 199, a click at 199 gives 100. Upright gauges count from the
    // bottom edge.
    const int percent = across(gauge->orientation)
                            ? sys_mul_div_round(100, at.x - r.left, r.right - r.left)
                            : sys_mul_div_round(100, r.bottom - at.y, r.bottom - r.top);
    ui_gauge_set_percent(control, percent);
    return ui_gauge_percent(control);
}

int ui_gauge_percent(const ControlRecord& control) {
    const auto* gauge = control.as<GaugeData>();
    return gauge ? gauge->percent : 0;
}

void ui_spinner_init(ControlRecord& control, std::vector<std::string> items, int width_chars) {
    const int side = ui_line_height() + 3;
    const int value_width = width_chars * ui_char_width() + 3;
    SpinnerData spinner{.items = std::move(items), .current = 0, .width = width_chars};
    spinner.left_arrow = ui_style_face_rect({0, 0, side - 1, side - 1}, kStyleSpinner);
    spinner.value = ui_style_face_rect({side, 0, side + value_width - 1, side - 1}, kStyleSpinner);
    spinner.right_arrow =
        ui_style_face_rect({side + value_width, 0, 2 * side + value_width - 1, side - 1}, kStyleSpinner);
    control.rect = {0, 0, 2 * side + value_width - 1, side - 1};
    control.data = std::move(spinner);
    control.style = kStyleSpinner;
    // Of the caller's flags only kControlEndsDialog survives, so others have to be set after this
    // call.
    control.flags = kKindFlags | (control.flags & kControlEndsDialog);
}

void ui_spinner_draw(const ControlRecord& control) {
    const auto* spinner = control.as<SpinnerData>();
    if (!spinner) return;
    // The parts hold faces without frames, so the frames are drawn round them here.
    for (const UiRect* part : {&spinner->left_arrow, &spinner->value, &spinner->right_arrow}) {
        ui_draw_style_frame(*part, control.style);
    }
    draw_step_arrow(spinner->left_arrow, ArrowDirection::Left, control.style, false);
    draw_step_arrow(spinner->right_arrow, ArrowDirection::Right, control.style, false);
    draw_spinner_value(control, *spinner);
}

void ui_spinner_step(ControlRecord& control, int step) {
    auto* spinner = control.as<SpinnerData>();
    if (!spinner || spinner->items.empty()) return;
    const int n = static_cast<int>(spinner->items.size());
    // Wraps both ways for a step of any size. The second + n is needed because % keeps a negative
    // sign: with 5 items, a step of -1 from item 0 gives -1, then 4.
    spinner->current = ((spinner->current + step) % n + n) % n;
    // Only the value is repainted, and at once, so the spinner should already be in its place on
    // the screen.
    draw_spinner_value(control, *spinner);
}

void ui_textlist_init(ControlRecord& control, std::vector<std::string> lines, int width_chars) {
    // Counted before the lines are moved into the control's data below. The number of rows is
    // fixed from here on, as editing changes lines but adds none.
    const int rows = static_cast<int>(lines.size());
    // The rows are edited from two pixels in, so the frame goes round the outside of all that.
    control.rect = {0, 0, width_chars * ui_char_width() + 3 - 1, rows * ui_line_height() + 3 - 1};
    control.data = TextListData{std::move(lines), width_chars};
    control.style = kStyleTextList;
    control.flags = kKindFlags | (control.flags & kControlEndsDialog);
}

void ui_textlist_draw(const ControlRecord& control) {
    const auto* list = control.as<TextListData>();
    if (!list || !ui_options().draws_text_lists) return;
    ui_draw_label_box(control.rect, "", control.style);
    ui_use_style(control.style);
    for (int row = 0; row < static_cast<int>(list->lines.size()); ++row) {
        ui_draw_text({control.rect.left + 2, textlist_base(control, row)},
                     list->lines[static_cast<std::size_t>(row)]);
    }
}

// Edits row after row in the list's own strings until the user leaves. Esc concerns the row being
// edited; rows left earlier keep their new text.
void ui_textlist_edit(ControlRecord& control) {
    auto* list = control.as<TextListData>();
    if (!list || list->lines.empty()) return;
    // Tells the field editor's loop that it runs inside a text list; the former options return
    // when this function ends.
    const ScopedValue options(ui_loop_settings().options, ui_loop_settings().options | kLoopInTextList);
    const int rows = static_cast<int>(list->lines.size());
    // A press that opened the list starts on the row it hit. Without the pointer on the control,
    // editing starts at the top.
    int row = control.rect.contains(ui_pointer_pos()) ? textlist_row_at(control, *list, ui_pointer_pos()) : 0;
    while (true) {
        const FieldExit exit =
            ui_field_edit(control.rect.left + 2, textlist_base(control, row),
                          list->lines[static_cast<std::size_t>(row)], list->width, control.style);
        const InputEvent last = ui_event_last();
        // Esc is looked for in the last event as well, so it ends the list whatever exit value the
        // field gave.
        if (exit == FIELD_EXIT_CANCEL || last.is(Key::Esc)) return;
        // Must be tested before the exit values: a press outside the field comes back as
        // FIELD_EXIT_FORWARD, which would otherwise just go to the next row.
        if (last.is_press()) {
            if (!control.rect.contains(ui_pointer_pos())) return;
            row = textlist_row_at(control, *list, ui_pointer_pos());
        } else if (exit == FIELD_EXIT_ENTER && ui_loop_option(kLoopEnterEnds)) {
            return;
        } else if (exit == FIELD_EXIT_UP || exit == FIELD_EXIT_BACK) {
            // Adding rows first keeps the number from going below zero: with 4 rows, going up from
            // row 0 gives 3.
            row = (row + rows - 1) % rows;
        } else {
            // Enter comes here too unless kLoopEnterEnds is set, and the last row is followed by
            // the first.
            row = (row + 1) % rows;
        }
    }
}

void ui_scroller_init(ControlRecord& control, Orientation orientation, int thickness, int length) {
    if (thickness == kDefaultLength) thickness = ui_line_height() + ui_char_width();
    const bool is_across = across(orientation);
    // Four buttons of at most a sixth of the inner length each leave a third of it for the track.
    // With a thickness of 20 a button is 18 long, but at a length of 62 it is only 10.
    const int side = std::max(1, std::min(thickness - 2, (length - 2) / 6));
    const UiRect whole =
        is_across ? UiRect{0, 0, length - 1, thickness - 1} : UiRect{0, 0, thickness - 1, length - 1};
    const UiRect inner = whole.grown(-1);
    // The k-th square from the start (k >= 0) or from the end (k < 0).
    const auto square = [&](int k) {
        // For a length of 200 and a side of 18, the inner part is 1 to 198: squares 0 and 1 start
        // at 1 and 19, squares -1 and -2 at 181 and 163.
        const int start = k >= 0 ? (is_across ? inner.left : inner.top) + k * side
                                 : (is_across ? inner.right : inner.bottom) + (k + 1) * side - side + 1;
        return is_across ? UiRect{start, inner.top, start + side - 1, inner.bottom}
                         : UiRect{inner.left, start, inner.right, start + side - 1};
    };
    ScrollerData scroller;
    scroller.page_back = square(0);
    scroller.step_back = square(1);
    scroller.step_forward = square(-2);
    scroller.page_forward = square(-1);
    // Whatever the buttons leave between them; with those numbers the track is 37 to 162 and the
    // thumb half of it, 63 pixels.
    scroller.track =
        is_across
            ? UiRect{scroller.step_back.right + 1, inner.top, scroller.step_forward.left - 1, inner.bottom}
            : UiRect{inner.left, scroller.step_back.bottom + 1, inner.right, scroller.step_forward.top - 1};
    scroller.slider = make_slider(scroller.track, orientation, kDefaultLength);
    control.rect = whole;
    control.data = scroller;
    control.style = is_across ? kStyleScrollerAcross : kStyleScrollerDown;
    control.flags = kKindFlags | (control.flags & kControlEndsDialog);
    control.navigation = is_across ? kNavRow : kNavColumn;
}

void ui_scroller_draw(const ControlRecord& control) {
    const auto* scroller = control.as<ScrollerData>();
    if (!scroller) return;
    const Orientation orientation = scroller->slider.orientation;
    ui_draw_style_frame(control.rect, control.style);
    ui_use_style(control.style);
    // The track is filled afresh each time, before the thumb, so no trace of the thumb's former
    // place remains during a drag.
    ui_fill_rect(scroller->track, FillPattern::Half);
    const int button = across(orientation) ? kStyleStepLeft : kStyleStepUp;
    const int forward_button = across(orientation) ? kStyleStepRight : kStyleStepDown;
    draw_step_arrow(scroller->page_back, back_arrow(orientation), button, true);
    draw_step_arrow(scroller->step_back, back_arrow(orientation), button, false);
    draw_step_arrow(scroller->step_forward, forward_arrow(orientation), forward_button, false);
    draw_step_arrow(scroller->page_forward, forward_arrow(orientation), forward_button, true);
    draw_thumb(scroller->slider.thumb, orientation);
}

int ui_scroller_drag(ControlRecord& control) {
    auto* scroller = control.as<ScrollerData>();
    if (!scroller) return 0;
    // There is no callback for the moves, so the caller learns the percentage only once the drag
    // has ended.
    drag_thumb(control, scroller->slider, [&] { ui_scroller_draw(control); }, {});
    return slider_percent(scroller->slider);
}

void ui_scroller_set(ControlRecord& control, int percent, Redraw redraw) {
    auto* scroller = control.as<ScrollerData>();
    if (!scroller) return;
    set_percent(scroller->slider, percent);
    if (redraw == Redraw::Yes) ui_scroller_draw(control);
}

ControlPart ui_control_hit_part(const ControlRecord& control, UiPoint point) {
    if (const auto* slider = control.as<SliderData>()) {
        // The thumb lies on the track, so it is asked first; what is left of the control is then
        // before or after it.
        if (slider->thumb.contains(point)) return ControlPart::Thumb;
        if (!control.rect.contains(point)) return ControlPart::None;
        const bool before =
            across(slider->orientation) ? point.x < slider->thumb.left : point.y < slider->thumb.top;
        return before ? ControlPart::PageBack : ControlPart::PageForward;
    }
    if (const auto* spinner = control.as<SpinnerData>()) {
        if (spinner->left_arrow.contains(point)) return ControlPart::StepBack;
        if (spinner->right_arrow.contains(point)) return ControlPart::StepForward;
        if (spinner->value.contains(point)) return ControlPart::Value;
        return ControlPart::None;
    }
    // Unlike a slider, a scroller has buttons for paging, and a point on its track beside the
    // thumb gives None.
    if (const auto* scroller = control.as<ScrollerData>()) {
        if (scroller->slider.thumb.contains(point)) return ControlPart::Thumb;
        if (scroller->page_back.contains(point)) return ControlPart::PageBack;
        if (scroller->step_back.contains(point)) return ControlPart::StepBack;
        if (scroller->step_forward.contains(point)) return ControlPart::StepForward;
        if (scroller->page_forward.contains(point)) return ControlPart::PageForward;
    }
    return ControlPart::None;
}

UiRect ui_control_highlight_rect(const ControlRecord& control, UiPoint point) {
    // A slider gives its thumb wherever the point is. The other kinds give the part under the
    // point, or the whole control when the point is on no part.
    if (const auto* slider = control.as<SliderData>()) return slider->thumb;
    if (const auto* spinner = control.as<SpinnerData>()) {
        for (const UiRect* part : {&spinner->left_arrow, &spinner->value, &spinner->right_arrow}) {
            if (part->contains(point)) return *part;
        }
    }
    if (const auto* scroller = control.as<ScrollerData>()) {
        for (const UiRect* part : {&scroller->slider.thumb, &scroller->page_back, &scroller->step_back,
                                   &scroller->step_forward, &scroller->page_forward}) {
            if (part->contains(point)) return *part;
        }
    }
    return control.rect;
}

void ui_scrollbar_build(Controls six, Orientation orientation, int thickness, int length) {
    // Too short a table is left untouched, as the parts are reached by index.
    if (six.size() < ScrollBarPartCount) return;
    if (thickness == kDefaultLength) thickness = ui_line_height() + ui_char_width();
    const bool is_across = across(orientation);
    const auto square = [&](int offset) {
        return is_across ? UiRect{offset, 0, offset + thickness - 1, thickness - 1}
                         : UiRect{0, offset, thickness - 1, offset + thickness - 1};
    };
    const unsigned navigation = is_across ? kNavRow : kNavColumn;
    const int back_style = is_across ? kStyleStepLeft : kStyleStepUp;
    const int forward_style = is_across ? kStyleStepRight : kStyleStepDown;
    ControlRecord& whole = six[ScrollBarWhole];
    whole.rect =
        is_across ? UiRect{0, 0, length - 1, thickness - 1} : UiRect{0, 0, thickness - 1, length - 1};
    // Has no look of its own and cannot be operated; ui_scrollbar_draw paints it as the background
    // of the other parts.
    whole.look = Look::Nothing;
    whole.style = is_across ? kStyleScrollerAcross : kStyleScrollerDown;
    whole.flags = kControlStatic;
    const struct {
        ScrollBarPart part;
        Look look;
        int offset;
        int style;
    } buttons[] = {
        {ScrollBarToStart, Look::ArrowWithBase, 0, back_style},
        {ScrollBarStepBack, Look::Arrow, thickness, back_style},
        {ScrollBarStepForward, Look::Arrow, length - 2 * thickness, forward_style},
        {ScrollBarToEnd, Look::ArrowWithBase, length - thickness, forward_style},
    };
    for (const auto& button : buttons) {
        ControlRecord& control = six[button.part];
        control.rect = square(button.offset);
        control.look = button.look;
        control.style = button.style;
    }
    // The track lies between the two pairs of buttons. With a thickness of 20 and a length of 200
    // it is 40 to 159 and the thumb is 20 long; at a length of 100 it is 40 to 59 and the thumb is
    // 10.
    const UiRect track = is_across ? UiRect{2 * thickness, 0, length - 2 * thickness - 1, thickness - 1}
                                   : UiRect{0, 2 * thickness, thickness - 1, length - 2 * thickness - 1};
    // The thumb only shows where the list stands, not how much of it is seen: a square as the buttons are,
    // or half the track when that is shorter, so that it can still travel.
    const int track_length = is_across ? track.width() : track.height();
    ui_slider_setup(six[ScrollBarThumb], track, orientation,
                    std::max(1, std::min(thickness, track_length / 2)));
    // Has to follow ui_slider_setup, which sets the style of a whole slider with its track.
    six[ScrollBarThumb].style = is_across ? kStyleThumbAcross : kStyleThumbDown;
    for (int part = ScrollBarToStart; part < ScrollBarPartCount; ++part) {
        six[part].group = 0;
        // As with the single controls above, kControlEndsDialog is the one flag taken over from
        // the caller.
        six[part].flags = kControlEnabled | kControlHighlight | (six[part].flags & kControlEndsDialog);
        six[part].navigation = navigation;
    }
}

void ui_scrollbar_draw(std::span<const ControlRecord> six) {
    if (six.size() < ScrollBarPartCount) return;
    const ControlRecord& whole = six[ScrollBarWhole];
    ui_draw_style_frame(whole.rect, whole.style);
    ui_use_style(whole.style);
    // The background is filled first, since the buttons and the thumb are drawn on top of it.
    ui_fill_rect(whole.rect, FillPattern::Half);
    for (int part = ScrollBarToStart; part < ScrollBarPartCount; ++part) ui_control_draw(six[part]);
}

}  // namespace kestrel
