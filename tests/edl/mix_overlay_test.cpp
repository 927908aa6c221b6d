// Mix points and the overlay track: their lists, their files, and how edits move them.
#include <gtest/gtest.h>

#include "edl/edit/lift.h"
#include "edl/edit/mix_edits.h"
#include "edl/edit/move.h"
#include "edl/edit/overlay_edits.h"
#include "edl/edl_fixture.h"
#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// Comparing whole position lists checks order, count and the fixed end point in one go.
std::vector<TimeCode> positions(const MixList& list) {
    std::vector<TimeCode> found;
    for (const VolumePoint& point : list.points) found.push_back(point.position);
    return found;
}

TEST(Mix, PointsKeepTheirOrderAndTheEndPointStays) {
    MixList list;
    // A new list holds just its first point at 0 and its end point, and asking for a time between
    // them gives unity level and centre pan at the time asked for.
    EXPECT_EQ(ed_mix_value_at(list, 5000), (VolumePoint{5000, kUnityLevel, kCentrePan, false}));
    EXPECT_EQ(ed_mix_insert_point(list, {.position = 100, .level = 40}, true), MixResult::Done);
    // A second point at a taken position leaves the two one frame apart: 100 becomes 100 and 101,
    // and 0 becomes 0 and 1.
    EXPECT_EQ(ed_mix_insert_point(list, {.position = 100, .level = 50}, false), MixResult::Done);
    EXPECT_EQ(ed_mix_insert_point(list, {.position = 0}, false), MixResult::Done);
    EXPECT_EQ(ed_mix_insert_point(list, {.position = kMixEndPosition}, false), MixResult::PastEnd);
    EXPECT_EQ(positions(list), (std::vector<TimeCode>{0, 1, 100, 101, kMixEndPosition}));
    // Index 0 is the first point and index 4 the end point of the five; neither may be unlinked,
    // as the list must span the whole time range.
    EXPECT_FALSE(ed_mix_unlink_point(list, 0));
    EXPECT_FALSE(ed_mix_unlink_point(list, 4));

    // Points from 50 onwards move back by 30, so 100 and 101 become 70 and 71. The points at 0 and
    // 1 lie before 50 and stay, and so does the end point.
    ed_mix_shift_points(list, 50, -30);
    EXPECT_EQ(positions(list), (std::vector<TimeCode>{0, 1, 70, 71, kMixEndPosition}));
    ed_mix_shift_points(list, 60, -20);  // they would land before 60: they go
    EXPECT_EQ(positions(list), (std::vector<TimeCode>{0, 1, kMixEndPosition}));
    // Clearing from 0 still spares the first point, so only the one at 1 goes.
    ed_mix_clear_from(list, 0);
    EXPECT_EQ(positions(list), (std::vector<TimeCode>{0, kMixEndPosition}));
}

TEST(Mix, AFullListRefusesAnotherPoint) {
    MixList list;
    // The list starts with two points, so adding kMaxMixPoints - 2 more fills it exactly.
    for (int i = 1; i < kMaxMixPoints - 1; ++i)
        ASSERT_EQ(ed_mix_insert_point(list, {.position = i}, false), MixResult::Done);
    EXPECT_EQ(ed_mix_insert_point(list, {.position = 5000}, false), MixResult::ListFull);
    // Splitting needs a point of its own, so it is refused like an insertion and the count stays
    // at the limit.
    EXPECT_FALSE(ed_mix_split_at(list, 6000));
    EXPECT_EQ(std::ssize(list.points), kMaxMixPoints);
}

TEST(Mix, GainsFollowTheTableAndThePan) {
    MixList list;
    ed_mix_insert_point(list, {.position = 10, .level = 82, .pan = 25, .fade = true}, false);
    const std::vector<GainPoint> gains = ed_mix_gain_points(list);
    EXPECT_EQ(gains[0], (GainPoint{0, false, 128, 128}));
    // The shares are cut to whole numbers: 1023 * 0.75 = 767.25 gives 767, and 1023 * 0.25 =
    // 255.75 gives 255.
    EXPECT_EQ(gains[1], (GainPoint{10, true, 767, 255}));  // 1023 shared 75 : 25
    EXPECT_EQ(ed_mix_gain(0, 100), 0);
    EXPECT_EQ(ed_mix_gain(109, 100), 16384);

    AudioMix mix;
    const auto lists = ed_mix_build_engine_lists(mix, 2);
    // An untouched mix carries 70 on both sides at its two end points, where ed_mix_gain_points
    // gives 128 for the first point of an untouched list.
    EXPECT_EQ(lists[2], (std::vector<GainPoint>{{0, false, 70, 70}, {kMixEndPosition, false, 70, 70}}));
}

TEST(Mix, FilesAreCheckedAsTheyAreRead) {
    // A line holds position, level, pan and fade. Each refused text breaks one rule: a level of
    // 110, a pan of 101, a negative level, a missing field, positions that run backwards, or a
    // first point that is not at 0.
    const struct {
        const char* text;
        bool sound;
    } files[] = {
        {"0 70 50 0\n500 20 10 1\n1079999 70 50 0\n", true},
        {"0 70 50 0\n500 20 10 1\n", true},  // the end point is put back
        {"0 70 50 0\n500 110 10 1\n", false},
        {"0 70 50 0\n500 20 101 1\n", false},
        {"0 70 50 0\n500 -1 10 1\n", false},
        {"0 70 50 0\n500 20 10\n", false},
        {"0 70 50 0\n600 20 10 0\n500 20 10 0\n", false},
        {"5 70 50 0\n", false},
        {"0 70 50 0\n1079999 70 50 0\n9 70 50 0\n", true},  // nothing after the end is read
    };
    for (const auto& file : files) {
        const std::optional<MixList> list = ed_mix_parse(file.text);
        EXPECT_EQ(list.has_value(), file.sound) << file.text;
        if (list) {
            // This also covers the file without an end point: whatever is accepted must finish at
            // kMixEndPosition, since the other mix functions rely on that last point.
            EXPECT_EQ(list->points.back().position, kMixEndPosition);
        }
    }
    // The first line and the loop together make kMaxMixPoints points, none of them the end point,
    // so there is no place left to put it back and the file is refused.
    std::string many = "0 70 50 0\n";
    for (int i = 1; i < kMaxMixPoints; ++i) many += std::to_string(i) + " 70 50 0\n";
    EXPECT_FALSE(ed_mix_parse(many));
}

TEST(Mix, ALiftedRangeTakesItsPointsToItsNewPlace) {
    MixList list;
    ed_mix_insert_point(list, {.position = 100, .level = 30}, false);
    ed_mix_insert_point(list, {.position = 150, .level = 90}, false);
    ed_mix_insert_point(list, {.position = 200, .level = 70}, false);
    // The range starts at 100 and is 100 frames long, so it covers 100 to 199 and the point at 200
    // is outside it.
    const std::vector<VolumePoint> copy = ed_mix_copy_range(list, 100, 100);
    MixList target;
    ASSERT_TRUE(ed_mix_paste_range(target, 1000, 100, copy));
    // Points keep their distance from the start of the range: 100 and 150 become 1000 and 1050.
    // The point at 1100 closes the range, so the pasted level of 90 does not run on into the rest
    // of the target.
    EXPECT_EQ(positions(target), (std::vector<TimeCode>{0, 1000, 1050, 1100, kMixEndPosition}));
    EXPECT_EQ(ed_mix_value_at(target, 1049).level, 30);
    EXPECT_EQ(ed_mix_value_at(target, 1100).level, kUnityLevel);
}

struct MixCommands : EdlTest {};

TEST_F(MixCommands, ActOnTheEnabledAudioTracksAndBackUp) {
    for (int track : {1, 2}) {
        for (TimeCode position : {100, 200, 300})
            ed_mix_insert_point(state.mix[track], {.position = position}, false);
    }
    enable({kVideoTrack, 2});
    // The point at 200 goes, not the one at 300, though both are 50 frames away: the command takes
    // the point before the cursor.
    state.record_cursor = 250;
    ed_mix_remove_point(state);
    EXPECT_EQ(positions(state.mix[2]), (std::vector<TimeCode>{0, 100, 300, kMixEndPosition}));
    // Only the point at 300 lies after 150 and is cleared. Track 1 keeps all its points because
    // its button is off.
    state.record_cursor = 150;
    ed_mix_clear_to_end(state);
    EXPECT_EQ(positions(state.mix[2]), (std::vector<TimeCode>{0, 100, kMixEndPosition}));
    EXPECT_EQ(positions(state.mix[1]), (std::vector<TimeCode>{0, 100, 200, 300, kMixEndPosition}));
    // The counter stands one past the latest backup, and the remainder wraps it into the ring of
    // slots.
    EXPECT_EQ(state.undo.slots[(state.undo.counter - 1) % kUndoSlotCount].action, UndoAction::ClearMixToEnd);
    EXPECT_TRUE(state.changes_made);
}

struct Overlays : EdlTest {};

TEST_F(Overlays, ListFilesFillGapsWithBlackAndRefuseOverlaps) {
    // The frames of the event are 10 of in travel, 20 of hold and 10 of out travel, so it runs
    // from 100 to 140. The 100 frames before it become a black event, which the text form writes
    // as still 999.
    OverlayFile file = ed_overlay_parse("100: 4 (1, 2) 10 (3, 4) 20 10 (5, 6) 255 8 0\n");
    ASSERT_EQ(file.list.events.size(), 2u);
    EXPECT_TRUE(file.list.events[0].is_black());
    EXPECT_EQ(file.list.events[0].hold, 100);
    EXPECT_EQ(file.list.events[1].record_out, 140);
    EXPECT_EQ(ed_overlay_text(file.list.events),
              "0: 999 (0, 0) 0 (0, 0) 100 0 (0, 0) 0 0 0\n"
              "100: 4 (1, 2) 10 (3, 4) 20 10 (5, 6) 255 8 0\n");

    file =
        ed_overlay_parse("0: 1 (0, 0) 0 (0, 0) 60 0 (0, 0) 0 0 0\n50: 1 (0, 0) 0 (0, 0) 20 0 (0, 0) 0 0 0\n");
    // The first line runs to 60 and the second starts at 50. One bad line empties the whole list,
    // including the good line before it.
    EXPECT_EQ(file.fault, OverlayFault::IllegalStart);
    EXPECT_TRUE(file.list.events.empty());
    // This line is one number short and so cannot be read at all, whereas a hold of -6 can be read
    // and is reported as an illegal start.
    EXPECT_EQ(ed_overlay_parse("0: 1 (0, 0) 0 (0, 0) 60 0 (0, 0) 0 0\n").fault, OverlayFault::Malformed);
    EXPECT_EQ(ed_overlay_parse("0: 1 (0, 0) 0 (0, 0) -6 0 (0, 0) 0 0 0\n").fault, OverlayFault::IllegalStart);
}

TEST_F(Overlays, SplittingTakesTheHoldFirst) {
    OverlayList list;
    const OverlayEvent moving{.still = 3, .in_travel = 10, .hold = 20, .out_travel = 10};
    ASSERT_TRUE(ed_overlay_insert(list, 0, {&moving, 1}));
    ASSERT_TRUE(ed_overlay_split_at(list, 15, PastTheEnd::Ignore));
    ASSERT_EQ(list.events.size(), 2u);
    const auto lengths = [](const OverlayEvent& e) { return std::tuple(e.in_travel, e.hold, e.out_travel); };
    // The 40 frames are kept: 10 + 0 + 5 = 15 before the split and 0 + 20 + 5 = 25 after it. The
    // hold goes whole to the second part, so the first part ends with out travel.
    EXPECT_EQ(lengths(list.events[0]), std::tuple(10, 0, 5));
    EXPECT_EQ(lengths(list.events[1]), std::tuple(0, 20, 5));
}

TEST_F(Overlays, LongStretchesAreHeldInPieces) {
    OverlayList list;
    // Splitting an empty track past its end with FillWithBlack makes 70000 frames of black, and
    // the 30600 frames that one hold may count divide them into three events.
    ASSERT_TRUE(ed_overlay_split_at(list, 70000, PastTheEnd::FillWithBlack));
    std::vector<int> holds;
    for (const OverlayEvent& event : list.events) holds.push_back(event.hold);
    EXPECT_EQ(holds, (std::vector{30600, 30600, 8800}));

    // A still recorded for longer than a hold can count: it plays as long, in pieces.
    const OverlayEvent still{.still = 8,
                             .in_travel = 5,
                             .hold = 40000,
                             .out_travel = 5,
                             .transition = kOverlayFade,
                             .in_length = 5,
                             .out_length = 5};
    ASSERT_TRUE(ed_overlay_insert(list, 0, {&still, 1}));
    expect_sound_overlays(list);
    // The still lasts 5 + 40000 + 5 = 40010 frames and is inserted ahead of the black, so nothing
    // is overwritten.
    EXPECT_EQ(list.end(), 70000 + 40010);
    // When a still is divided, the fade in stays on the first piece and the fade out goes to the
    // last one; otherwise it would fade in the middle.
    EXPECT_EQ(list.events[0].in_length, 5);
    EXPECT_EQ(list.events[1].out_length, 5);
}

TEST_F(Overlays, NormalisingFitsTransitions) {
    OverlayList list;
    list.events = {{.still = 1, .hold = 10},
                   {.still = 2, .hold = 40, .transition = kOverlayDissolve, .in_length = 20},
                   {.still = 3, .hold = 40, .transition = kOverlayFade, .in_length = 30, .out_length = 30},
                   {.still = 4, .hold = 40, .transition = 7, .in_length = 10}};
    list.events[0].transition = kOverlayDissolve;
    list.events[0].in_length = 4;
    ed_overlay_normalise(list);
    EXPECT_EQ(list.events[0].transition, kOverlayCut);  // the first event has nothing to dissolve from
    // The 20 frames come down to 18, half of which is 9, one less than the 10 frames of the event
    // before.
    EXPECT_EQ(list.events[1].in_length, 18);
    // The fade in keeps its 30 frames and the fade out gives way: 30 + 9 = 39, one less than the
    // hold of 40.
    EXPECT_EQ(std::tuple(list.events[2].in_length, list.events[2].out_length), std::tuple(30, 9));
    EXPECT_EQ(list.events[3].transition, kOverlayCut);  // nothing after a fade-out
}

TEST_F(Overlays, LiftCopyAndPasteFollowTheOverlayButton) {
    const OverlayEvent stills[] = {{.still = 1, .hold = 150}, {.still = 2, .hold = 150}};
    ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, stills));
    // Frames 100 to 199 take the last 50 of the first still and the first 50 of the second. The
    // copy counts its record times from 0, ready to be placed anywhere.
    const std::vector<OverlayEvent> copy = ed_overlay_copy_range(state.overlays, 100, 200);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].record_in, 0);
    EXPECT_EQ(copy[1].record_out, 100);

    enable({kVideoTrack});
    ASSERT_TRUE(record(5, 0, 300, 0));
    const OverlayList before = state.overlays;
    // A lift takes two calls. The first marks the start at 50, then the test sets lift_pending
    // itself, and the second call lifts up to the cursor at 80.
    state.lift_mark = 50;
    state.record_cursor = 50;
    ASSERT_TRUE(edl_lift_events(state));
    state.lift_pending = true;
    state.record_cursor = 80;
    ASSERT_TRUE(edl_lift_events(state));
    EXPECT_EQ(state.overlays, before);
    // The text is no overlay list on purpose: if a move without the overlay button wrote the file,
    // the content would change.
    ASSERT_TRUE(dos_write_text("MOVE.OVL", "an earlier clip\n"));
    state.lift_mark = 10;
    state.record_cursor = 30;
    // The first call picks up frames 10 to 30 and the second puts them down at 100.
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Move));
    state.record_cursor = 100;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Move));
    EXPECT_EQ(state.overlays, before);
    EXPECT_EQ(dos_read_text("MOVE.OVL"), "an earlier clip\n");

    enable({kVideoTrack, kOverlayTrack});
    state.record_cursor = 50;
    state.lift_pending = false;
    ASSERT_TRUE(edl_lift_events(state));
    state.lift_pending = true;
    state.record_cursor = 110;
    ASSERT_TRUE(edl_lift_events(state));
    // With the overlay button on, frames 50 to 110 leave this track too: 300 - 60 = 240, and the
    // first still keeps its 50 frames before the mark.
    EXPECT_EQ(state.overlays.end(), 240);
    EXPECT_EQ(state.overlays.events[0].hold, 50);
}

TEST_F(Overlays, RecordingFillsTheTrackUpToTheMark) {
    enable({kOverlayTrack});
    state.source_is_still = true;
    state.current_source = 12;
    state.source_position = 0;
    state.record_cursor = 500;
    // The first call only marks the still at source position 0. The second, at 40, records the 40
    // frames between, from 500 to 540, with black filling 0 to 500.
    ASSERT_TRUE(ed_overlay_record(state, true));
    state.source_position = 40;
    ASSERT_TRUE(ed_overlay_record(state, true));
    ASSERT_EQ(state.overlays.events.size(), 2u);
    EXPECT_TRUE(state.overlays.events[0].is_black());
    EXPECT_EQ(state.overlays.events[1].still, 12);
    EXPECT_EQ(state.overlays.events[1].record_in, 500);
    EXPECT_EQ(state.record_cursor, 540);

    state.follow_source = true;  // backwards, overwriting: ends at the mark, cut off at the start
    state.record_cursor = 50;
    state.source_position = 80;
    // From 80 back to 0 is 80 frames, which would start at 50 - 80 = -30, so only 0 to 50 is
    // written. Overwriting moves nothing, so the track still ends at 540.
    ASSERT_TRUE(ed_overlay_record(state, true));
    state.source_position = 0;
    ASSERT_TRUE(ed_overlay_record(state, true));
    EXPECT_EQ(state.overlays.events[0].still, 12);
    EXPECT_EQ(state.overlays.events[0].record_out, 50);
    EXPECT_EQ(state.overlays.end(), 540);
    EXPECT_EQ(state.record_cursor, 0);
}

TEST_F(Overlays, TransitionsGoOnTheEventUnderTheCursor) {
    const OverlayEvent stills[] = {{.still = 1, .hold = 100}, {.still = 2, .hold = 100}};
    ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, stills));
    state.record_cursor = 150;
    ASSERT_TRUE(ed_overlay_set_transition(state, EffectKind::Wipe, 20, 73));
    // Wipe 73 is stored as 23 with kOverlayWipeReversed added, so the direction is part of the
    // transition code.
    EXPECT_EQ(state.overlays.events[1].transition, 23 + kOverlayWipeReversed);
    ASSERT_TRUE(ed_overlay_set_transition(state, EffectKind::FadeOut, 30, 0));
    // Setting a fade out replaces the transition but keeps the in length of 20 left by the wipe,
    // and only the out length is new.
    EXPECT_EQ(std::tuple(state.overlays.events[1].transition, state.overlays.events[1].in_length,
                         state.overlays.events[1].out_length),
              std::tuple(kOverlayFade, 20, 30));
    // The second still ends at 200, so no event lies under the cursor and the command refuses.
    state.record_cursor = 200;
    EXPECT_FALSE(ed_overlay_set_transition(state, EffectKind::Cut, 0, 0));
}

}  // namespace
}  // namespace kestrel
