// The time line's drawing model and its window: boxes, narrow runs, edge ticks, links, zoom and scroll.
#include <gtest/gtest.h>

#include "editor/screen/styles.h"
#include "editor/timeline/sweep.h"
#include "editor/timeline/transition_icons.h"

namespace kestrel {
namespace {

struct Timeline : testing::Test {
    TimelineGeometry geometry = ed_timeline_geometry(2, false);  // gap 7, rows 25 high
    TimelineWindow window;                                       // one frame a pixel
    EdlDocument document;

    void lay(int track, std::initializer_list<std::pair<int, int32_t>> pieces) {
        std::vector<EdlEvent> events = edl_events_by_time(document.edl);
        TimeCode time = edl_track_end(document.edl, track);
        for (const auto& [roll, frames] : pieces) {
            events.push_back(edl_cut_event(track, roll, 100, time, frames));
            time += frames;
        }
        edl_assign(document.edl, events);
    }

    std::vector<TimelineBox> row(int track) const {
        std::vector<TimelineBox> boxes;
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
    EXPECT_EQ(boxes[0].rect, (UiRect{2, top, 100 - 7 + 2, top + 25}));
    EXPECT_EQ(boxes[0].style, kStyleEvent);
    EXPECT_EQ(boxes[0].label, "1");
    EXPECT_EQ(boxes[1].rect.left, 102);
    EXPECT_EQ(boxes[1].style, kStyleBlackEvent);
    EXPECT_EQ(boxes[1].label, "");
    EXPECT_TRUE(row(1).empty());
}

TEST_F(Timeline, NarrowEventsMakeOneRunThatEndsBeforeTheNextBox) {
    lay(kVideoTrack, {{5, 100}, {6, 3}, {7, 4}, {8, 5}, {9, 100}});
    const std::vector<TimelineBox> boxes = row(kVideoTrack);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].style, kStyleNarrowEvents);
    EXPECT_EQ(boxes[1].rect.left, 102);
    EXPECT_EQ(boxes[1].rect.right, boxes[2].rect.left - 7);
    EXPECT_EQ(boxes[1].event, kNoEvent);
}

TEST_F(Timeline, EventsCutByTheWindowShowTicksAtThatEdge) {
    lay(kVideoTrack, {{5, 300}, {6, 300}, {7, 300}});
    window.start = 200;  // shows 200 to 700
    const std::vector<TimelineBox> boxes = row(kVideoTrack);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].cut_left);
    EXPECT_FALSE(boxes[0].cut_right || boxes[1].cut_left || boxes[1].cut_right);
    EXPECT_TRUE(boxes[2].cut_right);
    EXPECT_EQ(boxes[2].rect.right, ED_TL_WIDTH - 7 + 2);

    window.start = 298;  // the first event shows two pixels: too few for ticks
    EXPECT_FALSE(row(kVideoTrack).front().cut_left);
}

TEST_F(Timeline, TakesThatRunOnAcrossRowsAreLinked) {
    lay(kVideoTrack, {{5, 100}, {6, 100}});
    lay(1, {{5, 150}, {7, 50}});
    const TimelineModel model = ed_timeline_model(geometry, window, document, {});
    ASSERT_EQ(model.links.size(), 1u);
    EXPECT_EQ(model.links[0].left, 2);
    EXPECT_EQ(model.links[0].right, 100 - 7 + 2);
    EXPECT_EQ(model.links[0].top, geometry.row_top(kVideoTrack) + 25 + 1);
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
    EXPECT_EQ(ed_timeline_event_text(cut, 7, longest + "yz"), longest);
}

// Each wipe pattern has its own image in either direction; the dissolve and unknown codes theirs.
TEST(TimelineLabel, TransitionCodesPickTheirImages) {
    const std::pair<int, int> cases[] = {{255, 2}, {0, 3},   {1, 6},   {4, 1},   {10, 7}, {11, 8}, {20, 9},
                                         {23, 5},  {30, 10}, {33, 11}, {83, 11}, {50, 3}, {3, 4},  {7, 4}};
    for (const auto& [code, icon] : cases) EXPECT_EQ(ed_transition_icon(code), icon) << code;
}

TEST(TimelineWindow, ZoomKeepsTheCursorsColumnAndStopsAtItsLimits) {
    TimelineWindow window{.start = 4750};
    TimeCode cursor = 5000;
    ed_window_zoom(window, cursor, 10000, kZoomStep, 30);
    EXPECT_FLOAT_EQ(window.scale, 1.25f);
    EXPECT_NEAR(window.column(cursor), 250, 1);  // both ways truncate
    for (int i = 0; i < 80; ++i) ed_window_zoom(window, cursor, 10000, -kZoomStep, 30);
    EXPECT_EQ(window.span(), 30);  // one second
    for (int i = 0; i < 80; ++i) ed_window_zoom(window, cursor, 200000, kZoomStep, 30);
    EXPECT_EQ(window.span(), 3600 * 30);  // one hour
}

TEST(TimelineWindow, ThumbIsNeverNarrowerThanFiftyPixels) {
    TimelineWindow window;
    EXPECT_EQ(ed_window_thumb(window, 0, 358), (SliderThumb{0, 358}));
    EXPECT_EQ(ed_window_thumb(window, 1000000, 358).width, 50);
    window.start = 1000000;
    EXPECT_EQ(ed_window_thumb(window, 1000000, 358).offset, 308);
    TimeCode cursor = 5;
    ed_window_slide(window, cursor, 1000000, 358, 0);
    EXPECT_EQ(window.start, 0);
    EXPECT_EQ(cursor, 0);
}

}  // namespace
}  // namespace kestrel
