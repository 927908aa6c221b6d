// Where the time line's rows lie and how large its details are, for two, four or six audio tracks.
#pragma once

#include <optional>

#include "ui/geometry.h"

namespace kestrel {

// In the strip's own picture, column 0 of the window lies this far in.
constexpr int kStripMargin = 2;
constexpr int kStripWidth = 510;

struct TimelineGeometry {
    int audio_tracks = 0;
    int screen_offset = 0;  // of the whole strip, downwards
    int row_height = 0;     // a box spans one pixel more
    int event_gap = 0;
    int row_gap = 0;
    bool large_icons = false;
    int icon_width = 0;
    int icon_back_off = 0;  // from the cut
    int icon_top = 0;       // this and the rest count from a box's top left
    UiPoint label_inset{};
    // The two notches of an event that the window's edge cuts: their size, and their tops in the box.
    int tick_width = 0;
    int tick_height = 0;
    int tick_top = 0;
    int second_tick_top = 0;

    int rows() const { return audio_tracks + 2; }
    int height() const { return rows() * row_height + (rows() - 1) * row_gap + 4; }
    // In the strip's picture.
    int row_top(int track) const;

    // On the screen: the strip, its surround with the engine's marker rows, and a track's row.
    UiRect strip() const;
    UiRect panel() const;
    UiRect screen_row(int track) const;
};

TimelineGeometry ed_timeline_geometry(int audio_tracks, bool single_screen);

enum class TimelinePart { Row, LeftArrow, RightArrow };

struct TimelineHit {
    TimelinePart part = TimelinePart::Row;
    int track = 0;
    int column = 0;
    bool operator==(const TimelineHit&) const = default;
};

// A point beside the rows counts as the video row.
std::optional<TimelineHit> ed_timeline_hit_test(const TimelineGeometry& geometry, UiPoint point);

}  // namespace kestrel
