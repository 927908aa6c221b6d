// The edit screen's layout: nothing overlaps, and the track buttons stand level with their rows.
#include "editor/screen/layout.h"

#include <gtest/gtest.h>

#include <array>

#include "base/text.h"
#include "edl/store/event.h"

namespace kestrel {
namespace {

// Right and bottom edges belong to the rectangle, hence the <= tests: one ending at column 10 and
// another starting at 10 overlap, while a start at 11 clears it. An empty rectangle overlaps
// nothing.
bool overlap(const UiRect& a, const UiRect& b) {
    return !a.empty() && !b.empty() && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
           b.top <= a.bottom;
}

// Pairs the rectangles with names for the pairwise check. The names do more than label failures:
// those ending in "panel" are let off overlapping other parts, so a panel needs that ending and
// other parts must not have it. The buttons inside the two panels are left out here and are
// checked separately by the test.
std::vector<std::pair<std::string, UiRect>> parts(const EditScreenLayout& layout) {
    std::vector<std::pair<std::string, UiRect>> all;
    const auto add = [&](std::string name, const UiRect& rect) { all.emplace_back(std::move(name), rect); };
    for (int i = 0; i < 7; ++i) add(format_text("icon %d", i), layout.command_icons[i]);
    add("info", layout.info);
    add("source readout", layout.source_readout);
    add("record readout", layout.record_readout);
    add("source panel", layout.source_panel);
    add("record panel", layout.record_panel);
    add("stream caption", layout.stream_caption);
    for (int i = 0; i < 8; ++i) add(format_text("stream %d", i), layout.stream_switches[i]);
    for (const char* name : {"zoom out", "zoom in", "slider", "window area", "record time"}) {
        const std::string_view n = name;
        // The last branch takes whatever name is left, which is "record time". A name added to the
        // list needs its own branch, or it silently gets that rectangle.
        add(name, n == "zoom out"      ? layout.zoom_out
                  : n == "zoom in"     ? layout.zoom_in
                  : n == "slider"      ? layout.window_slider
                  : n == "window area" ? layout.window_area
                                       : layout.record_time);
    }
    // The time line goes in as one whole panel, so a track button that reaches into it counts as
    // an overlap.
    add("time line", layout.timeline.panel());
    for (int track = 0; track < kTrackCount; ++track) {
        // Audio tracks are numbered from 1, so a number above the count has no row. The overlay
        // track is let through whatever the count is, since its number is no audio channel.
        if (track != kOverlayTrack && track > layout.timeline.audio_tracks) continue;
        add(format_text("track %d", track), layout.track_buttons[track]);
    }
    add("duration name", layout.duration_name);
    add("duration", layout.duration);
    add("sync 1", layout.sync_counters[0]);
    add("sync 2", layout.sync_counters[1]);
    add("help", layout.help_note);
    add("pictures", layout.pictures);
    return all;
}

// Runs four layouts: 2, 4 and 6 tracks with two monitors, and 2 tracks with one.
TEST(EditScreenLayout, NothingOverlapsAndTrackButtonsLineUpWithTheirRows) {
    const UiRect screen{0, 24, 639, 479};  // below the menu bar
    for (const bool single : {false, true}) {
        for (const int tracks : {2, 4, 6}) {
            if (single && tracks != 2) continue;  // one monitor carries two tracks
            const EditScreenLayout layout = ed_edit_screen_layout(tracks, single);
            const auto all = parts(layout);
            for (size_t i = 0; i < all.size(); ++i) {
                const auto& [name, rect] = all[i];
                // An empty rectangle has no place on the screen, so it must be skipped before the
                // containment check; overlap would let it pass by itself.
                if (rect.empty()) continue;
                // Two opposite corners are enough for an upright rectangle. The right and bottom
                // edges are inclusive, so that corner is a real pixel of the part and must itself
                // lie on the screen.
                EXPECT_TRUE(screen.contains(rect.top_left()) && screen.contains({rect.right, rect.bottom}))
                    << name << " off the screen, " << tracks << " tracks";
                // Starting at i + 1 compares a pair once and keeps a part from being compared with
                // itself.
                for (size_t j = i + 1; j < all.size(); ++j) {
                    const bool panel_and_part =
                        (all[i].first.ends_with("panel") || all[j].first.ends_with("panel")) &&
                        (overlap(all[i].second, all[j].second));
                    if (panel_and_part) continue;  // panels frame buttons, checked below
                    EXPECT_FALSE(overlap(rect, all[j].second)) << name << " and " << all[j].first << ", "
                                                               << tracks << " tracks, one monitor " << single;
                }
            }
            for (int track = 0; track < kTrackCount; ++track) {
                if (track != kOverlayTrack && track > tracks) continue;
                // The row comes from the time line's own geometry, so this ties two separately
                // computed positions together: a change to the row height or order has to move the
                // buttons as well. Top and bottom must match exactly, and the button must end at
                // least one column before the row begins.
                const UiRect row = layout.timeline.screen_row(track);
                EXPECT_EQ(layout.track_buttons[track].top, row.top) << track;
                EXPECT_EQ(layout.track_buttons[track].bottom, row.bottom) << track;
                EXPECT_LT(layout.track_buttons[track].right, row.left) << track;
            }
            // Containment is what the pairwise check leaves open for panels, since it passes over
            // their overlaps. These buttons are not in the list of parts at all, so their place is
            // tested here.
            for (const UiRect& part :
                 {layout.source_button, layout.seek, layout.play_source, layout.jog_source})
                EXPECT_TRUE(layout.source_panel.contains(part.top_left()) &&
                            layout.source_panel.contains({part.right, part.bottom}));
            for (const UiRect& part : {layout.cue, layout.record, layout.play_edl, layout.jog_edl})
                EXPECT_TRUE(layout.record_panel.contains(part.top_left()) &&
                            layout.record_panel.contains({part.right, part.bottom}));
            // Within a panel its read-out and its four buttons stand apart.
            for (const auto& panel : {std::array{layout.source_readout, layout.source_button, layout.seek,
                                                 layout.play_source, layout.jog_source},
                                      std::array{layout.record_readout, layout.cue, layout.record,
                                                 layout.play_edl, layout.jog_edl}}) {
                // Compares the ten pairs among a panel's five parts. This is the one place where
                // two buttons of the same panel are tested against each other.
                for (size_t i = 0; i < panel.size(); ++i) {
                    for (size_t j = i + 1; j < panel.size(); ++j)
                        EXPECT_FALSE(overlap(panel[i], panel[j]))
                            << i << " " << j << ", one monitor " << single;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kestrel
