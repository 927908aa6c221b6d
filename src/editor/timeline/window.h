// The stretch of record time that the time line shows, and how zooming and scrolling move it and the cursor.
// Nothing here draws.
#pragma once

#include "base/timecode.h"

namespace kestrel {

constexpr int ED_TL_WIDTH = 500;  // pixels

constexpr double kZoomStep = 1.25;
constexpr double kZoomDoubleStep = 1.6;  // after a double click on a zoom button
constexpr double kLargeZoomStep = 1.6;

struct TimelineWindow {
    TimeCode start = 0;
    float scale = 1;  // frames a pixel
    float saved_scale = 1;

    int32_t span() const;
    TimeCode end() const { return start + span(); }  // inclusive
    bool holds(TimeCode time) const { return time >= start && time <= end(); }
    // Pixels from the window's left edge, and back.
    int column(TimeCode time) const;
    TimeCode time_at(int column) const;

    void centre_on(TimeCode time);
    // The time nearest to the cursor that lies in both the window and the EDL.
    TimeCode confine(TimeCode cursor, TimeCode edl_end) const;
};

// A positive factor zooms out and a negative one in, between one second and one hour. The cursor keeps its
// column where the EDL's ends allow.
void ed_window_zoom(TimelineWindow& window, TimeCode& cursor, TimeCode edl_end, double factor, int rate);
void ed_window_fit(TimelineWindow& window, TimeCode edl_end);
void ed_window_restore(TimelineWindow& window, TimeCode cursor);

// A fifth of the window, with the cursor at the leading edge.
void ed_window_step_left(TimelineWindow& window, TimeCode& cursor);
void ed_window_step_right(TimelineWindow& window, TimeCode& cursor, TimeCode edl_end);

// In pixels from the start of a slider's track.
struct SliderThumb {
    int offset = 0;
    int width = 0;
    bool operator==(const SliderThumb&) const = default;
};

SliderThumb ed_window_thumb(const TimelineWindow& window, TimeCode edl_end, int track_width);
void ed_window_slide(TimelineWindow& window, TimeCode& cursor, TimeCode edl_end, int track_width, int offset);

}  // namespace kestrel
