/*
 * Supplies the time line's measurements and turns positions on the screen back into rows and
 * columns. ed_timeline_geometry copies one of three fixed sets of sizes and fills in the track
 * count and the strip's shift; the member functions derive every rectangle from that copy. Drawing
 * and hit testing both go through strip(), so they agree on where a row lies as long as they are
 * given the same geometry.
 */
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
constexpr int kLeftArrowEdge = 74;
constexpr int kReachAbove = 20;
constexpr int kReachBelow = 10;
constexpr int kLargeIconWidth = 15;  // and as high
constexpr int kSmallIconWidth = 8;
constexpr int kSmallIconHeight = 9;

// How far a transition mark stands back from its cut, beyond half the gap.
constexpr int kLargeIconBackOff = 12;
constexpr int kSmallIconBackOff = 7;

// The three sets trade row height against row count so that the strip stays about as high: 128
// pixels for two audio tracks, 131 for four and 135 for six.
constexpr TimelineGeometry kTwoTracks{.row_height = 25,
                                      .event_gap = 7,
                                      .row_gap = 8,
                                      .large_icons = true,
                                      .icon_width = kLargeIconWidth,
                                      .icon_back_off = 7 / 2 + kLargeIconBackOff,
                                      .icon_top = (25 - kLargeIconWidth) / 2,
                                      .label_inset = {5, 8},
                                      .tick_width = 4,
                                      .tick_height = 3,
                                      .tick_top = 6,
                                      .second_tick_top = 16};

constexpr TimelineGeometry kFourTracks{.row_height = 17,
                                       .event_gap = 5,
                                       .row_gap = 5,
                                       .icon_width = kSmallIconWidth,
                                       .icon_back_off = 5 / 2 + kSmallIconBackOff,
                                       .icon_top = (17 - kSmallIconHeight) / 2,
                                       .label_inset = {4, 4},
                                       .tick_width = 3,
                                       .tick_height = 2,
                                       .tick_top = 3,
                                       .second_tick_top = 11};

constexpr TimelineGeometry kSixTracks{.row_height = 12,
                                      .event_gap = 5,
                                      .row_gap = 5,
                                      .icon_width = kSmallIconWidth,
                                      .icon_back_off = 5 / 2 + kSmallIconBackOff,
                                      .icon_top = (12 - kSmallIconHeight) / 2,
                                      .label_inset = {4, 1},
                                      .tick_width = 3,
                                      .tick_height = 2,
                                      .tick_top = 2,
                                      .second_tick_top = 8};

// Half the gap is an integer division: 7 / 2 + 12 makes 15, and 5 / 2 + 7 makes 9.
static_assert(kTwoTracks.icon_back_off == 15 && kFourTracks.icon_back_off == 9);

}  // namespace

// The overlay row lies on top although its track number does not come first, so the other tracks
// move down by one: audio track 2 is row 3. ed_track_of_row is the inverse, and the two must
// change together.
int ed_row_of_track(int track) {
    return track == kOverlayTrack ? 0 : track + 1;
}

int ed_track_of_row(int row) {
    return row == 0 ? kOverlayTrack : row - 1;
}

// With the two-track sizes, row 2 starts at 2 + 33 * 2 = 68.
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

TimelineGeometry ed_timeline_geometry(int audio_tracks, bool single_screen) {
    TimelineGeometry geometry = kSixTracks;
    if (audio_tracks <= 2) geometry = kTwoTracks;
    // This test comes last so that a single screen gets the four-track sizes whatever the track
    // count. Counts without a set of their own keep the six-track sizes.
    if (audio_tracks == 4 || single_screen) geometry = kFourTracks;
    // The sets leave these two fields at 0, so they are filled in after the choice; rows() and
    // height() depend on the count.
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
    // The gap below a row counts as part of that row: with a pitch of 33, a point 30 pixels down
    // still gives row 0.
    const int row = (point.y - strip.top) / (geometry.row_height + geometry.row_gap);
    // The check against the top is needed because the division rounds towards zero, so a point
    // just above the strip would otherwise count as the overlay row.
    const bool on_row = point.y >= strip.top && row < geometry.rows();
    // The column is measured from the strip's left edge and still includes kStripMargin, which the
    // caller takes off.
    return TimelineHit{TimelinePart::Row, on_row ? ed_track_of_row(row) : kVideoTrack, column};
}

}  // namespace kestrel
