#include "editor/timeline/geometry.h"

#include "editor/screen/controls.h"
#include "editor/timeline/window.h"
#include "edl/store/event.h"

namespace kestrel {
namespace {

constexpr UiPoint kStripCorner{96, 282};
constexpr int kSingleScreenOffset = 78;
constexpr int kPanelLeft = 88;
constexpr int kPanelRight = 608;
constexpr int kPanelAbove = 10;
constexpr int kPanelBelow = 3;
constexpr int kMarkerAbove = 8;
constexpr int kLeftArrowEdge = 74;
constexpr int kReachAbove = 20;
constexpr int kReachBelow = 10;

constexpr TimelineGeometry kTwoTracks{.row_height = 25,
                                      .event_gap = 7,
                                      .row_gap = 8,
                                      .large_icons = true,
                                      .icon_width = 15,
                                      .icon_back_off = 10,
                                      .icon_top = 5,
                                      .label_inset = {5, 8},
                                      .upper_tick = {0, 6, 3, 9},
                                      .lower_tick_top = 16};

constexpr TimelineGeometry kFourTracks{.row_height = 17,
                                       .event_gap = 5,
                                       .row_gap = 5,
                                       .icon_width = 8,
                                       .icon_back_off = 6,
                                       .icon_top = 4,
                                       .label_inset = {4, 4},
                                       .upper_tick = {0, 4, 2, 6},
                                       .lower_tick_top = 11};

constexpr TimelineGeometry kSixTracks{.row_height = 12,
                                      .event_gap = 5,
                                      .row_gap = 5,
                                      .icon_width = 8,
                                      .icon_back_off = 6,
                                      .icon_top = 2,
                                      .label_inset = {4, 2},
                                      .upper_tick = {0, 2, 2, 4},
                                      .lower_tick_top = 8};

}  // namespace

int ed_row_of_track(int track) {
    return track == kOverlayTrack ? 0 : track + 1;
}

int ed_track_of_row(int row) {
    return row == 0 ? kOverlayTrack : row - 1;
}

int TimelineGeometry::row_top(int track) const {
    return kStripMargin + (row_height + row_gap) * ed_row_of_track(track);
}

UiRect TimelineGeometry::strip() const {
    return UiRect::sized(kStripCorner, kStripWidth, height()).moved(0, screen_offset);
}

UiRect TimelineGeometry::panel() const {
    return {kPanelLeft, strip().top - kPanelAbove, kPanelRight, strip().bottom + kPanelBelow};
}

UiRect TimelineGeometry::screen_row(int track) const {
    const int top = strip().top + row_top(track);
    return {strip().left, top, strip().right, top + row_height};
}

int TimelineGeometry::marker_top() const {
    return strip().top - kMarkerAbove;
}

TimelineGeometry ed_timeline_geometry(int audio_tracks, bool single_screen) {
    TimelineGeometry geometry = kSixTracks;
    if (audio_tracks <= 2) geometry = kTwoTracks;
    if (audio_tracks == 4 || single_screen) geometry = kFourTracks;
    geometry.audio_tracks = audio_tracks;
    geometry.screen_offset = single_screen ? kSingleScreenOffset : 0;
    return geometry;
}

std::optional<TimelineHit> ed_timeline_hit_test(const TimelineGeometry& geometry, UiPoint point) {
    const UiRect strip = geometry.strip();
    const bool level = point.y >= strip.top - kReachAbove && point.y <= strip.bottom + kReachBelow;
    if (!level || point.x < kLeftArrowEdge) return std::nullopt;
    const int column = point.x - strip.left;
    if (column < 0) return TimelineHit{TimelinePart::LeftArrow};
    if (column > ED_TL_WIDTH) return TimelineHit{TimelinePart::RightArrow};
    const int row = (point.y - strip.top) / (geometry.row_height + geometry.row_gap);
    const bool on_row = point.y >= strip.top && row < geometry.rows();
    return TimelineHit{TimelinePart::Row, on_row ? ed_track_of_row(row) : kVideoTrack, column};
}

}  // namespace kestrel
