// The level and pan lines of the audio tracks on the time line.
#include "editor/mixer/mixer.h"
#include "editor/state.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kLevelColour = 12;
constexpr int kPanColour = 10;
constexpr int kPointReach = 2;

// One track's row of the strip, on the screen.
struct Row {
    const TimelineWindow& window;
    UiPoint strip;
    int base;
    int height;

    // Per cent counts up from the row's base line: 25 in a row 40 high is 10 above it. Anything
    // over 100 is drawn at the top of the row.
    UiPoint at(TimeCode time, int percent) const {
        return {strip.x + kStripMargin + window.column(time),
                strip.y + base - std::min(percent, 100) * height / 100};
    }
};

struct Segment {
    VolumePoint from;
    VolumePoint to;
    // False where the start is only the window's cut, so that no point marker is drawn there.
    bool starts_at_point;
};

// The envelope between two times, cut off at both.
std::vector<Segment> segments_between(const MixList& list, TimeCode start, TimeCode end) {
    std::vector<Segment> segments;
    auto index = static_cast<std::size_t>(ed_mix_point_before(list, start));
    // Points at 0, 100 and 300 seen from 50 to 200 give the segments 50 to 100 and 100 to 200;
    // only the second starts at a point. The last point opens no segment, having none after it.
    for (; index + 1 < list.points.size() && list.points[index].position <= end; ++index) {
        const VolumePoint& point = list.points[index];
        const VolumePoint& next = list.points[index + 1];
        Segment segment{point, next, point.position >= start};
        if (point.position < start) segment.from = ed_mix_value_at(list, start);
        if (next.position > end) segment.to = ed_mix_value_at(list, end);
        segments.push_back(segment);
    }
    return segments;
}

void draw_segment(const Row& row, const Segment& segment, int from_percent, int to_percent, int colour) {
    const UiPoint from = row.at(segment.from.position, from_percent);
    const UiPoint to = row.at(segment.to.position, to_percent);
    // A fade is one straight line, its second part having no length. Otherwise the value holds
    // until the next point and then jumps upright.
    const UiPoint corner = segment.from.fade ? to : UiPoint{to.x, from.y};
    ui_draw_line(from, corner, colour);
    ui_draw_line(corner, to, colour);
    if (segment.starts_at_point) ui_paint_rect(UiRect::sized(from, 1, 1).grown(kPointReach), colour);
}

}  // namespace

void ed_mix_draw_timeline(const TimelineGeometry& geometry, const TimelineWindow& window) {
    const TimeCode end = std::min(window.end(), ed_edl_end_time());
    if (end <= window.start) return;
    for (int track = kFirstAudioTrack; track <= geometry.audio_tracks; ++track) {
        const Row row{window, geometry.strip().top_left(), geometry.row_top(track) + geometry.row_height,
                      geometry.row_height};
        for (const Segment& s : segments_between(ed_state().mix[track], window.start, end)) {
            if (s.from.pan != kCentrePan || s.to.pan != kCentrePan) {
                // Subtracting from kRightPan puts full right on the base line. Pan comes first, so
                // that the level line lies on top.
                draw_segment(row, s, kRightPan - s.from.pan, kRightPan - s.to.pan, kPanColour);
            }
            draw_segment(row, s, s.from.level, s.to.level, kLevelColour);
        }
    }
}

}  // namespace kestrel
