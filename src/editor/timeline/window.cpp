/*
 * Computes which stretch of record time is visible and where the cursor lands after a zoom, fit,
 * step or slide. Position and scale live in the caller's TimelineWindow; the span and end are
 * derived from them on demand, so a new scale changes both at once. Functions that take the cursor
 * by reference may move it, and the caller goes on with the new value.
 */
#include "editor/timeline/window.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kStepsPerWindow = 5;
constexpr int kNarrowestThumb = 50;

// The smallest scale whose window is not shorter than that.
float scale_for(int32_t span) {
    const float scale = static_cast<float>(span) / ED_TL_WIDTH;
    // Rounding to float can leave the scale a hair too small, and span() would then truncate to
    // one frame short; the next float up prevents that.
    return double{scale} * ED_TL_WIDTH < span ? std::nextafter(scale, 2 * scale) : scale;
}

// A step may cross a limit once; the next one then lands on it.
float zoomed_scale(const TimelineWindow& window, double factor, int rate) {
    const int32_t span = window.span();
    const int32_t limit = factor > 0 ? kSecondsPerHour * rate : rate;
    const bool before_limit = factor > 0 ? span < limit : span > limit;
    // At 25 frames a second the upper limit is 90000 frames: a window of 80000 grows by 1.25 to
    // 100000, and the next step out gives 90000.
    if (!before_limit) return scale_for(limit);
    return static_cast<float>(factor > 0 ? window.scale * factor : window.scale / -factor);
}

}  // namespace

int32_t TimelineWindow::span() const {
    return std::max(1, static_cast<int32_t>(double{scale} * ED_TL_WIDTH));
}

int TimelineWindow::column(TimeCode time) const {
    // Far outside the window only the side matters.
    const double pixels = static_cast<float>(time - start) / scale;
    return static_cast<int>(std::clamp(pixels, -1e6, 1e6));
}

TimeCode TimelineWindow::time_at(int column) const {
    return start + static_cast<TimeCode>(scale * static_cast<float>(column));
}

void TimelineWindow::centre_on(TimeCode time) {
    start = std::max(0, time - span() / 2);
}

TimeCode TimelineWindow::confine(TimeCode cursor, TimeCode edl_end) const {
    return std::min(std::clamp(cursor, start, end()), edl_end);
}

void ed_window_zoom(TimelineWindow& window, TimeCode& cursor, TimeCode edl_end, double factor, int rate) {
    if (!window.holds(cursor)) window.centre_on(cursor);
    // Taken at the old scale, before the next line replaces it. With start 1000, scale 1 and the
    // cursor at 1200 the column is 200; a factor of 1.25 puts 250 frames before the cursor, so
    // start becomes 950 if the EDL is long enough.
    const int column = window.column(cursor);
    window.scale = zoomed_scale(window, factor, rate);
    if (edl_end <= 0) return;
    const TimeCode before_cursor = window.time_at(column) - window.start;
    window.start = std::max(0, std::min(cursor - before_cursor, edl_end - window.span()));
    cursor = window.confine(cursor, edl_end);
}

void ed_window_fit(TimelineWindow& window, TimeCode edl_end) {
    window.saved_scale = window.scale;
    window.scale = scale_for(edl_end);
    window.start = 0;
}

void ed_window_restore(TimelineWindow& window, TimeCode cursor) {
    window.scale = window.saved_scale;
    window.centre_on(cursor);
}

void ed_window_step_left(TimelineWindow& window, TimeCode& cursor) {
    window.start = std::max(0, window.start - window.span() / kStepsPerWindow);
    cursor = window.start;
}

void ed_window_step_right(TimelineWindow& window, TimeCode& cursor, TimeCode edl_end) {
    const int32_t step = window.span() / kStepsPerWindow;
    if (window.end() < edl_end) window.start = std::min(window.start + step, edl_end - step);
    cursor = std::min(window.end(), edl_end);
}

SliderThumb ed_window_thumb(const TimelineWindow& window, TimeCode edl_end, int track_width) {
    if (edl_end <= 0) return {0, track_width};
    const int64_t share = int64_t{track_width} * window.span() / edl_end;
    // A track of 400 pixels, a span of 500 and an EDL of 5000 give a share of 40, raised to 50.
    // That leaves 350 pixels of travel, and a start of 1000 puts the thumb at 70.
    const int width = static_cast<int>(std::clamp<int64_t>(share, kNarrowestThumb, track_width));
    const int64_t travel = track_width - width;
    return {static_cast<int>(std::min(travel, travel * window.start / edl_end)), width};
}

void ed_window_slide(TimelineWindow& window, TimeCode& cursor, TimeCode edl_end, int track_width,
                     int offset) {
    const int travel = track_width - ed_window_thumb(window, edl_end, track_width).width;
    const int64_t position = std::clamp(offset, 0, travel);
    // Reverses the thumb's offset: 70 of 350 pixels in an EDL of 5000 gives 1000.
    window.start = travel > 0 ? static_cast<TimeCode>(position * edl_end / travel) : 0;
    cursor = window.start == 0 ? 0 : window.confine(cursor, edl_end);
    // Only the far right end of the travel gets here. The cursor has just been confined to the
    // EDL's end, so centring there keeps it in view.
    if (window.start == edl_end) window.centre_on(edl_end);
}

}  // namespace kestrel
