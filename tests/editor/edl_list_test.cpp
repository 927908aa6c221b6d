// The EDL list's lines: columns, the merged video and audio 1 event, overlays in order.
#include "editor/edl_list/edl_list.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace kestrel {
namespace {

TEST(EdlList, LinesMergeTracksInRecordTimeOrder) {
    EdlDocument document;
    std::vector<EdlEvent> events{edl_cut_event(kVideoTrack, 5, 100, 0, 30), edl_cut_event(1, 5, 100, 0, 30),
                                 edl_cut_event(2, 7, 0, 0, 45), edl_cut_event(kVideoTrack, 999, 150, 30, 15)};
    edl_assign(document.edl, events);
    edl_compact(document.edl);
    document.overlays.events.push_back({.record_in = 10, .record_out = 20, .still = 4, .hold = 10});

    const std::vector<EdlListLine> lines = ed_edl_list_lines(document, 0, 20, 30);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text.substr(0, 21), "   3     5 B1 C   0  ");
    EXPECT_EQ(lines[0].text.substr(21), "00:00:03:10  00:00:04:10  00:00:00:00  00:00:01:00");
    EXPECT_EQ(lines[1].text.substr(11, 2), "A2");
    EXPECT_EQ(lines[2].text.substr(0, 4), "OVLY");
    EXPECT_EQ(lines[2].record_in, 10);
    EXPECT_EQ(lines[3].text.substr(6, 5), " BLK ");
    EXPECT_EQ(lines[3].text.substr(21, 26), "00:00:00:00  00:00:00:15  ");

    EXPECT_EQ(ed_edl_list_lines(document, 35, 20, 30).size(), 2u);  // from the events under the cursor on
    EXPECT_EQ(ed_edl_list_lines(document, 0, 2, 30).size(), 2u);
    EXPECT_TRUE(ed_edl_list_lines(EdlDocument{}, 0, 20, 30).empty());

    // The Logging view names each event's take, "???" without one, and black as such.
    const auto scene_of = [](const EdlEvent& event) -> std::optional<SceneRecord> {
        if (event.roll != 5) return std::nullopt;
        return SceneRecord{
            .prefix = "A", .scene = 12, .take = "3", .description = "Harbour", .camera_angle = "b"};
    };
    const std::vector<EdlListLine> logging = ed_edl_list_lines(document, 0, 20, 30, scene_of);
    ASSERT_EQ(logging.size(), 4u);
    // Its "-" in column 15, the mode at 21, the duration at 29 and the description at 39.
    EXPECT_EQ(logging[0].text, "   3       A12b-3    B1 C   0    0:01  Harbour");
    EXPECT_EQ(logging[1].text, "   2                 A2 C   0    0:01  ???");
    EXPECT_EQ(logging[2].text, "OVLY                    C   0    0:00");
    EXPECT_EQ(logging[3].text, "   4                 V  C   0    0:00  BLK");

    // Overlays by their stills' titles, with a duration of minutes or hours.
    document.overlays.events = {{.record_in = 0, .record_out = 90 * 30, .still = 4, .hold = 90 * 30},
                                {.record_in = 90 * 30,
                                 .record_out = 3700 * 30,
                                 .still = kNoStill,
                                 .hold = 3610 * 30,
                                 .transition = kOverlayDissolve,
                                 .in_length = 10}};
    const auto title_of = [](int still) { return format_text("Still %d with a long title", still); };
    const std::vector<EdlListLine> overlays = ed_edl_list_lines(document, 0, 20, 30, scene_of, title_of);
    EXPECT_EQ(overlays[0].text, "OVLY                    C   0   01:30  Still 4 with a long");
    EXPECT_EQ(overlays[4].text, "OVLY                    D  10 1:00:10  BLK");
}

// Long pieces in the Logging view, under an hour and over.
TEST(EdlList, LoggingDurationsTakeHoursAndMinutesOnlyWhenThereAreAny) {
    EdlDocument document;
    edl_assign(document.edl, std::vector<EdlEvent>{edl_cut_event(kVideoTrack, 999, 0, 0, 25 * 125),
                                                   edl_cut_event(kVideoTrack, 999, 0, 25 * 125, 25 * 3725)});
    const auto none = [](const EdlEvent&) -> std::optional<SceneRecord> { return std::nullopt; };
    const std::vector<EdlListLine> lines = ed_edl_list_lines(document, 0, 20, 25, none);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.substr(29), "   02:05  BLK");
    EXPECT_EQ(lines[1].text.substr(29), " 1:02:05  BLK");
}

// Stepping by events, over video 0-30 and 30-60 and audio 1 0-45 and 45-60.
TEST(EdlList, StepsTheCursorByEventBoundaries) {
    EdlChains edl;
    const std::vector<EdlEvent> events{edl_cut_event(kVideoTrack, 1, 0, 0, 30),
                                       edl_cut_event(kVideoTrack, 2, 0, 30, 30),
                                       edl_cut_event(1, 1, 0, 0, 45), edl_cut_event(1, 2, 0, 45, 15)};
    edl_assign(edl, events);
    struct Case {
        TimeCode cursor;
        int n;
        TimeCode wanted;
    };
    const Case cases[] = {
        {10, 1, 30},   // the earliest end under the cursor
        {40, 1, 45},   //
        {40, -1, 29},  // just before the latest start
        {10, -1, 0},   // never below 0
        {70, 1, 60},   // past the end: the EDL's end
        {70, -1, 0},   //
        {0, 2, 0},     // video first on a tie, then audio at the same start
        {0, 3, 30},    //
        {0, 18, 45},   // stops at the last start
        {50, -2, 30},  // back over audio's start, then video's
        {50, -18, 0},  //
        {70, -18, 0},  // nothing under the cursor
        {70, 18, 70},  //
    };
    for (const Case& c : cases)
        EXPECT_EQ(ed_cursor_step_events(edl, c.cursor, c.n, 60), c.wanted) << c.cursor << " by " << c.n;
    EXPECT_EQ(ed_cursor_step_events(EdlChains{}, 5, 1, 0), 0);
}

// The list starts under the cursor; with nothing there, at the first event, video 20-50 or audio 2 10-30.
TEST(EdlList, StartsAtTheFirstEventWhenNoneIsUnderTheCursor) {
    EdlChains edl;
    edl_assign(
        edl, std::vector<EdlEvent>{edl_cut_event(kVideoTrack, 1, 0, 20, 30), edl_cut_event(2, 1, 0, 10, 20)});
    const std::pair<TimeCode, TimeCode> cases[] = {{25, 25}, {12, 12}, {5, 10}, {50, 10}, {400, 10}};
    for (const auto& [cursor, wanted] : cases) EXPECT_EQ(ed_edl_list_start(edl, cursor), wanted) << cursor;
    EXPECT_EQ(ed_edl_list_start(EdlChains{}, 40), 40);
}

}  // namespace
}  // namespace kestrel
