// The controls that carry data: sliders, gauges, spinners, text lists, scrollers and the six-control scroll
// bar. Those made without a rectangle lie at the origin: move them with ui_controls_offset.
#pragma once

#include <string>
#include <vector>

#include "ui/forms/control.h"

namespace kestrel {

inline constexpr int kDefaultLength = -1;

// Whether a changed value is drawn at once. A control whose form is not shown yet must not be.
enum class Redraw { No, Yes };

// By default the thumb is half as long as the track `rect`. The label is "middle:start:end", as a gauge's.
void ui_slider_setup(ControlRecord& control, const UiRect& rect, Orientation orientation,
                     int thumb_length = kDefaultLength);
void ui_slider_draw(const ControlRecord& control);
// Follows the pointer until the button is released. `on_move` is told each new percentage.
int ui_slider_drag(ControlRecord& control, const std::function<void(int)>& on_move = {});
void ui_slider_set(ControlRecord& control, int percent, Redraw redraw = Redraw::Yes);
// A thumb of `length` pixels, `offset` pixels from the track's start: its travel shrinks as it grows.
void ui_slider_set_thumb(ControlRecord& control, int offset, int length, Redraw redraw = Redraw::Yes);
// Of a slider or a scroller.
int ui_slider_percent(const ControlRecord& control);

// A gauge with a label ("middle:start:end") gets a ruler of `divisions` beside it.
void ui_gauge_setup(ControlRecord& control, const UiRect& rect, Orientation orientation, int divisions = 1);
void ui_gauge_draw(const ControlRecord& control);
void ui_gauge_set_percent(ControlRecord& control, int percent, Redraw redraw = Redraw::Yes);
// Sets the gauge to the pointer's place and gives that percentage; -1 with the pointer outside it.
int ui_gauge_click(ControlRecord& control);
int ui_gauge_percent(const ControlRecord& control);

void ui_spinner_init(ControlRecord& control, std::vector<std::string> items, int width_chars);
void ui_spinner_draw(const ControlRecord& control);
// Steps by -1, 0 or 1, wrapping round, and shows the item.
void ui_spinner_step(ControlRecord& control, int step);

void ui_textlist_init(ControlRecord& control, std::vector<std::string> lines, int width_chars);
void ui_textlist_draw(const ControlRecord& control);
void ui_textlist_edit(ControlRecord& control);

void ui_scroller_init(ControlRecord& control, Orientation orientation, int thickness, int length);
void ui_scroller_draw(const ControlRecord& control);
int ui_scroller_drag(ControlRecord& control);
void ui_scroller_set(ControlRecord& control, int percent, Redraw redraw = Redraw::Yes);

enum class ControlPart { None, Thumb, PageBack, StepBack, StepForward, PageForward, Value };

// The part of a slider, spinner or scroller that holds `point`.
ControlPart ui_control_hit_part(const ControlRecord& control, UiPoint point);
// What a loop inverts while the pointer is at `point`: that part, or else the whole control.
UiRect ui_control_highlight_rect(const ControlRecord& control, UiPoint point);

// The controls of a scroll bar, in their order.
enum ScrollBarPart : int {
    ScrollBarWhole,
    ScrollBarToStart,
    ScrollBarStepBack,
    ScrollBarThumb,  // a slider
    ScrollBarStepForward,
    ScrollBarToEnd,
    ScrollBarPartCount,
};

void ui_scrollbar_build(Controls six, Orientation orientation, int thickness, int length);
void ui_scrollbar_draw(std::span<const ControlRecord> six);

}  // namespace kestrel
