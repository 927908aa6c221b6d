// The time line's drawing model and its window: boxes, narrow runs, edge ticks, links, zoom and scroll.
#include <gtest/gtest.h>

#include "editor/screen/styles.h"
#include "editor/timeline/sweep.h"
#include "editor/timeline/transition_icons.h"
#include "edl/overlay/overlay_list.h"

namespace kestrel {
namespace {

// Lays cuts on the tracks of a document, turns them into a drawing model through a geometry and a
// window, and checks the result to the pixel. The lay helper appends at a track's end, so the
// pieces of a row are given from left to right, and row builds a new model each time and keeps one
// track's boxes. A change to the geometry, window or document therefore shows in the next model
// built. The tests without the fixture cover label texts, transition images, zooming and the
// slider's thumb.
struct Timeline : testing::Test {
    TimelineGeometry geometry = ed_timeline_geometry(2, false);  // gap 7, rows 25 high
    TimelineWindow window;                                       // one frame a pixel
    EdlDocument document;

    void lay(int track, std::initializer_list<std::pair<int, int32_t>> pieces) {
        // The assignment below replaces the whole list, so the events of the other tracks are
        // fetched first and handed back with the new ones.
        std::vector<EdlEvent> events = edl_events_by_time(document.edl);
        TimeCode time = edl_track_end(document.edl, track);
        for (const auto& [roll, frames] : pieces) {
            // Every piece starts at source 100, so pieces of one roll laid at the same time on two
            // tracks are in sync.
            events.push_back(edl_cut_event(track, roll, 100, time, frames));
            time += frames;
        }
        edl_assign(document.edl, events);
    }

    std::vector<TimelineBox> row(int track) const {
        std::vector<TimelineBox> boxes;
        // The label is the event's index, which lets a test see which event a box stands for.
        const TimelineModel model = ed_timeline_model(geometry, window, document,
                                                      [](int, int event) { return std::to_string(event); });
        for (const TimelineBox& box : model.boxes)
            if (box.track == track) boxes.push_back(box);
        return boxes;
    }
};

TEST_F(Timeline, BoxesSpanTheirEventsLessTheGap) {
    lay(kVideoTrack, {{5, 100}, {kBlackRoll, 50}});
    const std::vector<TimelineBox> boxes = row(kVideoTrack);
    ASSERT_EQ(boxes.size(), 2u);
    const int top = geometry.row_top(kVideoTrack);
    // At one frame a pixel the row begins at column 2. The first box covers 100 frames less the
    // gap of 7 and ends at 95, and the next starts at 102.
    EXPECT_EQ(boxes[0].rect, (UiRect{2, top, 100 - 7 + 2, top + 25}));
    EXPECT_EQ(boxes[0].style, kStyleEvent);
    // Events count from 1, whereas overlays count from 0.
    EXPECT_EQ(boxes[0].label, "1");
    EXPECT_EQ(boxes[1].rect.left, 102);
    EXPECT_EQ(boxes[1].style, kStyleBlackEvent);
    EXPECT_EQ(boxes[1].label, "");
    EXPECT_TRUE(row(1).empty());
}

TEST_F(Timeline, NarrowEventsMakeOneRunThatEndsBeforeTheNextBox) {
    // The events of 3, 4 and 5 frames are all narrower than the gap of 7, so none can have a box
    // of its own. Together they take 12 frames, from column 102 to the next box at 114, and their
    // run ends at 107.
    lay(kVideoTrack, {{5, 100}, {6, 3}, {7, 4}, {8, 5}, {9, 100}});
    const std::vector<TimelineBox> boxes = row(kVideoTrack);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].style, kStyleNarrowEvents);
    EXPECT_EQ(boxes[1].rect.left, 102);
    EXPECT_EQ(boxes[1].rect.right, boxes[2].rect.left - 7);
    EXPECT_EQ(boxes[1].event, kNarrowRun);
}

TEST_F(Timeline, EventsCutByTheWindowShowTicksAtThatEdge) {
    lay(kVideoTrack, {{5, 300}, {6, 300}, {7, 300}});
    // The pieces lie at 0, 300 and 600, so the window cuts the first and the last and shows the
    // middle one whole.
    window.start = 200;  // shows 200 to 700
    const std::vector<TimelineBox> boxes = row(kVideoTrack);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].cut_left);
    EXPECT_FALSE(boxes[0].cut_right || boxes[1].cut_left || boxes[1].cut_right);
    EXPECT_TRUE(boxes[2].cut_right);
    // The box is cut at the window's width and still gives up its gap, as if the event ended
    // there.
    EXPECT_EQ(boxes[2].rect.right, ED_TL_WIDTH - 7 + 2);

    window.start = 298;  // the first event shows two pixels: too few for ticks
    EXPECT_FALSE(row(kVideoTrack).front().cut_left);
}

TEST_F(Timeline, TakesThatRunOnAcrossRowsAreLinked) {
    lay(kVideoTrack, {{5, 100}, {6, 100}});
    lay(1, {{5, 150}, {7, 50}});
    const TimelineModel model = ed_timeline_model(geometry, window, document, {});
    ASSERT_EQ(model.links.size(), 1u);
    // Roll 5 runs for 100 frames on the video and 150 on audio 1. The link covers only what they
    // share, and lies in the gap just below the video row.
    EXPECT_EQ(model.links[0].left, 2);
    EXPECT_EQ(model.links[0].right, 100 - 7 + 2);
    EXPECT_EQ(model.links[0].top, geometry.row_top(kVideoTrack) + 25 + 1);
}

// Of pieces in sync, the upper ones have a bar across the gap below them and no label, the lowest its label.
TEST_F(Timeline, PiecesInSyncAreLinkedAndLabelledOnce) {
    lay(kVideoTrack, {{5, 100}, {6, 100}});
    lay(1, {{5, 100}, {7, 100}});
    lay(2, {{5, 100}});
    const std::vector<TimelineBox> video = row(kVideoTrack);
    const std::vector<TimelineBox> first = row(1);
    const std::vector<TimelineBox> second = row(2);
    EXPECT_TRUE(video[0].linked && first[0].linked);
    EXPECT_EQ(video[0].label + first[0].label, "");
    EXPECT_FALSE(second[0].linked);
    EXPECT_NE(second[0].label, "");
    // Rolls 6 and 7 start together, but lying side by side in time is not enough for a link.
    EXPECT_FALSE(video[1].linked || first[1].linked);
    EXPECT_NE(video[1].label, "");
}

// Ticks, transition marks and label room as each layout has them.
TEST_F(Timeline, MarksStandWhereEachLayoutPutsThem) {
    for (const int tracks : {2, 4, 6}) {
        SCOPED_TRACE(tracks);
        geometry = ed_timeline_geometry(tracks, false);
        // Pieces are appended, so without a new document each round would add to the row of the
        // round before.
        document = {};
        lay(kVideoTrack, {{5, 300}, {6, 100}, {7, 300}});
        document.edl[2].transition = Transition::Wipe;
        document.edl[2].wipe = 1;
        document.edl[2].length = 10;
        // The pieces fill 700 frames and the window shows 100 to 600, so both ends of the row are
        // cut and have ticks.
        window.start = 100;
        const TimelineModel model = ed_timeline_model(geometry, window, document, {});
        const UiRect first = model.boxes[0].rect;
        const UiRect second = model.boxes[1].rect;
        const int top = geometry.row_top(kVideoTrack);
        // Doubles as a one-pixel correction in the sums below, and picks the larger mark that only
        // the layout of two tracks has.
        const int large = tracks == 2;
        ASSERT_EQ(model.ticks.size(), 4u);  // two at the left end of the first, two at the right of the last
        EXPECT_EQ(model.ticks[0], (UiRect{first.left + 1 - large, top + geometry.tick_top,
                                          first.left + geometry.tick_width - large,
                                          top + geometry.tick_top + geometry.tick_height - 1}));
        EXPECT_EQ(model.ticks[1].top, top + geometry.second_tick_top);
        EXPECT_EQ(model.ticks[3].right, model.boxes[2].rect.right - 1 + large);
        ASSERT_EQ(model.marks.size(), 1u);
        const int gap = geometry.event_gap;
        // With two tracks the mark stands 7 / 2 + 12 = 15 pixels left of the box and (25 - 15) / 2
        // = 5 below the top of the row.
        EXPECT_EQ(model.marks[0], (TimelineMark{ed_transition_icon(1),
                                                {second.left - (gap / 2 + (large ? 12 : 7)),
                                                 top + (geometry.row_height - (large ? 15 : 9)) / 2}}));
        EXPECT_EQ(model.boxes[1].label_room, second.width() - 9 - geometry.icon_width);
    }
}

// The first overlay is an overlay like the others: it has its label and its marks. A title out of black
// gets "[" beside its mark, and black after a title "]".
TEST_F(Timeline, OverlaysShowTheirLabelsMarksAndBrackets) {
    geometry = ed_timeline_geometry(4, false);  // icons 8 wide
    const OverlayEvent overlays[] = {
        {.still = 1, .hold = 100, .transition = kOverlayFade, .in_length = 10, .out_length = 10},
        {.still = kNoStill, .hold = 50},
        {.still = 2, .hold = 100, .transition = 1, .in_length = 12},
        {.still = kNoStill, .hold = 50, .transition = 1, .in_length = 12},
    };
    ASSERT_TRUE(ed_overlay_insert(document.overlays, 0, overlays));
    const TimelineModel model = ed_timeline_model(geometry, window, document, [](int track, int event) {
        return track == kOverlayTrack ? "Title " + std::to_string(event) : "";
    });
    // This is a second model with labels of its own, so these boxes serve only for the count; the
    // checks below read the first model.
    const std::vector<TimelineBox> boxes = row(kOverlayTrack);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(model.boxes[0].event, 0);
    EXPECT_EQ(model.boxes[0].label, "   Title 0");
    // A fade keeps two pixels more than the icon's width free and leads its label with three
    // blanks, where the cut-in transition of title 2 has one.
    EXPECT_EQ(model.boxes[0].label_room, model.boxes[0].rect.width() - 9 - (8 + 2));
    EXPECT_EQ(model.boxes[2].label, " Title 2");
    EXPECT_EQ(model.boxes[2].label_room, model.boxes[2].rect.width() - 9 - 8);
    const int icon_top = geometry.row_top(kOverlayTrack) + geometry.icon_top;
    const int cut = model.boxes[2].rect.left - geometry.icon_back_off;
    // A fade has two marks, one at the left edge and one 19 pixels before the right edge, so three
    // overlays with a transition make four marks. The others stand ahead of their box by
    // icon_back_off.
    EXPECT_EQ(model.marks,
              (std::vector<TimelineMark>{
                  {kOverlayFadeInIcon, {model.boxes[0].rect.left, icon_top}},
                  {kOverlayFadeInIcon + 1, {model.boxes[0].rect.right - 19, icon_top}},
                  {ed_transition_icon(1), {cut, icon_top}},
                  {ed_transition_icon(1), {model.boxes[3].rect.left - geometry.icon_back_off, icon_top}},
              }));
    // The first title has no black before it and gets no bracket.
    ASSERT_EQ(model.brackets.size(), 2u);
    EXPECT_TRUE(model.brackets[0].opening);
    EXPECT_EQ(model.brackets[0].rect, UiRect::sized({cut - 8, icon_top}, 7, 10));
    EXPECT_FALSE(model.brackets[1].opening);
}

// Ctrl with a click goes to the start of what lies under the pointer, on the overlay row too.
TEST_F(Timeline, SnappingFindsTheStartOnEveryRow) {
    lay(kVideoTrack, {{5, 100}, {6, 100}});
    const OverlayEvent overlays[] = {{.still = 1, .hold = 60}, {.still = 2, .hold = 60}};
    ASSERT_TRUE(ed_overlay_insert(document.overlays, 0, overlays));
    // Frame 150 lies in the second cut, which starts at 100. On the overlay row 90 lies in the
    // second title, from 60 to 120, and 130 is past its end and comes back unchanged.
    EXPECT_EQ(ed_timeline_snap(document, 150, kVideoTrack), 100);
    EXPECT_EQ(ed_timeline_snap(document, 90, kOverlayTrack), 60);
    EXPECT_EQ(ed_timeline_snap(document, 250, kVideoTrack), 250);  // beyond the row: the caller limits it
    EXPECT_EQ(ed_timeline_snap(document, 130, kOverlayTrack), 130);
}

// A box names its take, or its event's index without one; a transition and a freeze cut lead with blanks.
TEST(TimelineLabel, NamesTheTakeOrTheEventIndex) {
    EdlEvent cut = edl_cut_event(kVideoTrack, 1, 0, 0, 30);
    EdlEvent dissolve = cut;
    dissolve.transition = Transition::Dissolve;
    EdlEvent freeze = cut;
    freeze.freeze = true;
    const std::string longest(30, 'x');
    EXPECT_EQ(ed_timeline_event_text(cut, 7, ""), "?? 7.");
    EXPECT_EQ(ed_timeline_event_text(dissolve, 12, ""), " ?? 12.");
    EXPECT_EQ(ed_timeline_event_text(freeze, 3, ""), "   ?? 3.");
    EXPECT_EQ(ed_timeline_event_text(cut, 7, "Harbour"), "Harbour");
    EXPECT_EQ(ed_timeline_event_text(dissolve, 7, "Harbour"), " Harbour");
    // A take's name is cut to 30 characters.
    EXPECT_EQ(ed_timeline_event_text(cut, 7, longest + "yz"), longest);
}

// Each wipe pattern has its own image in either direction; the dissolve and unknown codes theirs.
TEST(TimelineLabel, TransitionCodesPickTheirImages) {
    // Each pair is a code and its image. Some codes share one: 33 and 83 give 11, 0 and 50 give 3,
    // and 3 and 7 give 4.
    const std::pair<int, int> cases[] = {{255, 2}, {0, 3},   {1, 6},   {4, 1},   {10, 7}, {11, 8}, {20, 9},
                                         {23, 5},  {30, 10}, {33, 11}, {83, 11}, {50, 3}, {3, 4},  {7, 4}};
    for (const auto& [code, icon] : cases) EXPECT_EQ(ed_transition_icon(code), icon) << code;
}

TEST(TimelineWindow, ZoomKeepsTheCursorsColumnAndStopsAtItsLimits) {
    // The window is 500 pixels wide, so the cursor starts in its middle, at column 250.
    TimelineWindow window{.start = 4750};
    TimeCode cursor = 5000;
    ed_window_zoom(window, cursor, 10000, kZoomStep, 30);
    EXPECT_FLOAT_EQ(window.scale, 1.25f);
    // At 1.25 frames a pixel 250 columns are about 312 frames, so the window's start has to move
    // back to about 4688 to hold the cursor in place.
    EXPECT_NEAR(window.column(cursor), 250, 1);  // both ways truncate
    // Far more steps than are needed, so that the loop ends against the limit. A negative step
    // zooms in.
    for (int i = 0; i < 80; ++i) ed_window_zoom(window, cursor, 10000, -kZoomStep, 30);
    EXPECT_EQ(window.span(), 30);  // one second
    // The length given is now 200000 frames, more than the hour's 108000, so the hour is what
    // stops the zoom.
    for (int i = 0; i < 80; ++i) ed_window_zoom(window, cursor, 200000, kZoomStep, 30);
    EXPECT_EQ(window.span(), 3600 * 30);  // one hour
}

TEST(TimelineWindow, ThumbIsNeverNarrowerThanFiftyPixels) {
    TimelineWindow window;
    // With a length of 0 the thumb fills the whole slider.
    EXPECT_EQ(ed_window_thumb(window, 0, 358), (SliderThumb{0, 358}));
    // In proportion, 500 frames of 1000000 would be less than one of the 358 pixels.
    EXPECT_EQ(ed_window_thumb(window, 1000000, 358).width, 50);
    window.start = 1000000;
    // The thumb's right edge stops at the slider's end: 358 - 50 = 308.
    EXPECT_EQ(ed_window_thumb(window, 1000000, 358).offset, 308);
    TimeCode cursor = 5;
    // Sliding moves the cursor along with the window, here from 5 to 0, so a caller must expect
    // its cursor to change.
    ed_window_slide(window, cursor, 1000000, 358, 0);
    EXPECT_EQ(window.start, 0);
    EXPECT_EQ(cursor, 0);
}

}  // namespace
}  // namespace kestrel
