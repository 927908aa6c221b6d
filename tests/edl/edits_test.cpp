// The edge cases of each edit that random runs rarely meet: refusals, questions, and exact event shapes.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "edl/edit/effect.h"
#include "edl/edit/lift.h"
#include "edl/edit/move.h"
#include "edl/edit/trim.h"
#include "edl/edl_fixture.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// Builds small EDLs with the fixture's record(), runs one edit at a time on them and compares the
// tracks with exact lists of events. The edits take their input from the shared state: the enabled
// tracks, the lift mark, the record cursor and follow_source, which turns inserts into overwrites.
// Each test must therefore set these before the call, and set the cursor again where an edit may
// have moved it. Refused edits are checked by comparing describe() before and after.
struct Edits : EdlTest {
    // Returns copies, so the events a test holds do not change with a later edit.
    std::vector<EdlEvent> track(int number) {
        std::vector<EdlEvent> events;
        for (EventIndex index : edl_track_events(state.edl, number)) events.push_back(state.edl[index]);
        return events;
    }

    // Reel, source in and frames of each event on the track.
    std::vector<std::tuple<int, TimeCode, int32_t>> shape(int number) {
        // Record times are left out because the pieces follow each other without gaps: each starts
        // at the sum of the lengths before it. Transitions and the freeze flag are not in the
        // tuple, so tests that care about them look at the events.
        std::vector<std::tuple<int, TimeCode, int32_t>> pieces;
        for (const EdlEvent& event : track(number))
            pieces.emplace_back(event.roll, event.play_in, event.duration());
        return pieces;
    }

    using Shape = std::vector<std::tuple<int, TimeCode, int32_t>>;

    // Positive numbers lengthen. A head of 10 puts the in-point 10 frames earlier, and a tail of
    // 10 puts the out-point 10 later. Head -5 with tail 5 is a roll, which moves the cut and keeps
    // the total.
    void trim(int32_t head, int32_t tail, TrimChoice choice = TrimChoice::Trim) {
        int calls = 0;
        trim_panel = [=, &calls](TrimPoints& points) mutable {
            // The edit may come back to the panel after a refusal. Cancelling the second time ends
            // it, where the same request again could go round without end.
            if (calls++ > 0) return TrimChoice::Cancel;
            points.in_point = points.in_origin - head;
            points.out_point = points.out_origin + tail;
            return choice;
        };
        edl_trim_apply(state);
    }

    // A full EDL: a thousand one-frame events on video and audio 1.
    void fill_edl() {
        std::vector<EdlEvent> events;
        // Events alternate between video and audio 1. Reels run 1, 3, 2 along the video track, so
        // neighbours differ and cannot be taken for one continuous shot.
        for (int i = 0; i < kMaxEdlEvents; ++i) events.push_back(edl_cut_event(i % 2, 1 + i % 3, 0, 0, 10));
        edl_assign(state.edl, events);
        // The events differ only in track and reel when made; this gives each its place on its
        // track.
        edl_rebuild_record_times(state.edl);
    }
};

TEST_F(Edits, RecordingOnAnEmptyTrackLaterFillsItWithBlack) {
    enable({2});
    // The track is empty and the cursor stands at 100, so 100 frames of black must come before the
    // 30 recorded.
    ASSERT_TRUE(record(4, 500, 530, 100));
    EXPECT_EQ(shape(2), (Shape{{kBlackRoll, kBlackSourceIn, 100}, {4, 500, 30}}));
    EXPECT_TRUE(state.changes_made);
}

TEST_F(Edits, ABackwardsOverwriteNearTheStartIsCutShort) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 200, 0));
    state.follow_source = true;
    ASSERT_TRUE(record(2, 1050, 1000, 30));  // marked backwards: ends at the record point
    // The marks span 50 frames but only 30 lie before the cursor. The event keeps its source in at
    // 1000 and loses its last 20 frames, and the track keeps its 200.
    EXPECT_EQ(shape(kVideoTrack), (Shape{{2, 1000, 30}, {1, 30, 170}}));
}

// Record and Place know their length: only a range that the cursor sets reaches the end on the last frame.
TEST_F(Edits, AnOverwriteThatEndsBeforeTheLastFrameKeepsIt) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 100, 0));
    state.follow_source = true;
    // 49 frames from 50 cover 50 to 98, so frame 99 of reel 1 must survive as an event of one
    // frame.
    ASSERT_TRUE(record(2, 500, 549, 50));
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 50}, {2, 500, 49}, {1, 99, 1}}));

    state.lift_mark = 0;
    state.record_cursor = 10;
    // The same call does both halves. With no block held it takes the range from mark to cursor,
    // here frames 0 to 9; with one held it places it at the cursor.
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    // The ten frames cover 89 to 98 and again stop one short of the end.
    state.record_cursor = 89;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 50}, {2, 500, 39}, {1, 0, 10}, {1, 99, 1}}));
}

TEST_F(Edits, ASecondPressWhereTheFirstWasRecordsNothing) {
    enable({kVideoTrack});
    state.current_source = 3;
    state.source_position = 40;
    EXPECT_EQ(edl_record_on_track(state, 40, kVideoTrack), RecordResult::Done);
    // The first press opened the record at source frame 40. A second at 40 makes a range of no
    // frames, so the record is closed and no event is left behind.
    EXPECT_EQ(edl_record_on_track(state, 40, kVideoTrack), RecordResult::NothingRecorded);
    EXPECT_TRUE(edl_is_empty(state.edl));
    EXPECT_FALSE(edl_record_is_open(state));
}

TEST_F(Edits, AFullEdlRefusesEveryEdit) {
    fill_edl();
    edl_undo_backup(state, UndoAction::LoadEdl);
    const std::string full = describe(state);
    enable({kVideoTrack});
    // The first press is already refused, before anything is open.
    EXPECT_EQ(edl_record_on_track(state, 0, kVideoTrack), RecordResult::EdlFull);

    state.record_cursor = 305;  // inside an event: each needs a split
    for (const EffectKind kind : {EffectKind::FadeOut, EffectKind::Freeze}) {
        EXPECT_FALSE(edl_apply_effect(state, kind, 20, 0));
        EXPECT_EQ(describe(state), full);
    }
    enable({kVideoTrack, 1});
    // A roll adds no frames in total, yet it is refused as well.
    trim(3, -3);
    EXPECT_EQ(messages.back(), "Cannot Trim / EDL is too full");
    EXPECT_EQ(describe(state), full);
}

TEST_F(Edits, LiftingInsideOneEventLeavesTwoPiecesOfIt) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(6, 0, 100, 0));
    state.lift_mark = 30;
    state.record_cursor = 30;
    // Mark and cursor are both at 30 here, so no frames go. The second call, with lift_pending set
    // and the cursor at 50, takes frames 30 to 49 and puts the cursor back at the mark.
    ASSERT_TRUE(edl_lift_events(state));
    state.lift_pending = true;
    state.record_cursor = 50;
    ASSERT_TRUE(edl_lift_events(state));
    EXPECT_EQ(shape(kVideoTrack), (Shape{{6, 0, 30}, {6, 50, 50}}));
    EXPECT_EQ(state.record_cursor, 30);
}

// The cursor stops on a track's last frame, so a lift to it takes that frame from the overlays too.
TEST_F(Edits, ALiftToTheLastFrameTakesItFromEveryTrack) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "insert");
        // Both rounds build the document with inserts; only the lift differs.
        state.follow_source = false;
        edl_start_new(state);
        enable({kVideoTrack, kOverlayTrack});
        ASSERT_TRUE(record(6, 0, 100, 0));
        const OverlayEvent still{.still = 1, .hold = 100};
        ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, std::span(&still, 1)));
        state.follow_source = overwrite;
        state.lift_mark = 50;
        // Frame 99 is the last one, so the range counts it: 50 frames go, not 49.
        state.record_cursor = 99;
        state.lift_pending = true;
        ASSERT_TRUE(edl_lift_events(state));
        // An insert lift closes the gap and leaves 50 frames. An overwrite lift keeps the length
        // of 100, and the overlay list then ends in an event without a still.
        const TimeCode end = overwrite ? 100 : 50;
        EXPECT_EQ(edl_track_end(state.edl, kVideoTrack), end);
        EXPECT_EQ(state.overlays.end(), end);
        EXPECT_EQ(state.overlays.events.back().still, overwrite ? kNoStill : 1);
        expect_sound(state);
    }
}

TEST_F(Edits, ABlockStaysWhatItWasThroughLaterEditsAndAnotherEdl) {
    enable({kVideoTrack, 1});
    ASSERT_TRUE(record(1, 0, 100, 0));
    state.lift_mark = 20;
    state.record_cursor = 40;
    // Takes frames 20 to 39 of both tracks. Reel 1 runs from source 0, so the block starts at
    // source 20.
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    EXPECT_EQ(edl_end(state.edl), 100);  // a copy leaves the EDL alone

    // Edits while it is held, and a load of another EDL with the block carried through its files.
    ASSERT_TRUE(record(2, 0, 50, 10));
    ASSERT_TRUE(edl_save_from_editor(state, 8));
    ASSERT_TRUE(edl_move_block_save(state));
    edl_start_new(state);
    // Emptied so that what comes back can only be from the files.
    state.move_block.tracks = {};
    ASSERT_TRUE(edl_move_block_reload(state));
    enable({kVideoTrack});
    ASSERT_TRUE(record(3, 0, 10, 0));

    state.record_cursor = 5;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    // The block goes into the middle of reel 3's ten frames and splits them 5 and 5.
    EXPECT_EQ(shape(kVideoTrack), (Shape{{3, 0, 5}, {1, 20, 20}, {3, 5, 5}}));
    // The block returns to the tracks it came from, though only video is enabled now. Audio 1 is
    // empty in the new EDL, so black fills it up to the cursor.
    EXPECT_EQ(shape(1), (Shape{{kBlackRoll, kBlackSourceIn, 5}, {1, 20, 20}}));
    // Placing the block releases it, so the next call would take a new one.
    EXPECT_FALSE(state.move_block_held);
}

// A block that ends on the last frame carries that frame of the overlays as of the pictures under them.
TEST_F(Edits, AMovedBlockKeepsItsOverlaysOverItsPictures) {
    enable({kVideoTrack, kOverlayTrack});
    ASSERT_TRUE(record(6, 0, 100, 0));
    const OverlayEvent stills[] = {{.still = 1, .hold = 60}, {.still = 2, .hold = 40}};
    ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, stills));
    state.lift_mark = 80;
    // From 80 to the last frame is 20 frames, which leaves 80 of pictures and of overlays.
    state.record_cursor = 99;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Move));
    EXPECT_EQ(state.overlays.end(), edl_track_end(state.edl, kVideoTrack));
    state.record_cursor = 10;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Move));
    EXPECT_EQ(shape(kVideoTrack), (Shape{{6, 0, 10}, {6, 80, 20}, {6, 10, 70}}));
    std::vector<std::pair<TimeCode, int>> overlays;
    for (const OverlayEvent& event : state.overlays.events)
        overlays.emplace_back(event.record_in, event.still);
    // Still 2 lay from 60 to 99. Its last 20 frames now stand at 10 with their pictures and split
    // still 1 there, while its first 20 move from 60 to 80.
    EXPECT_EQ(overlays, (std::vector<std::pair<TimeCode, int>>{{0, 1}, {10, 2}, {30, 1}, {80, 2}}));
    EXPECT_EQ(state.overlays.end(), 100);
    expect_sound(state);
}

// Audio 1 runs on past the video's end: a block that stops on the video's last frame is as long on both.
TEST_F(Edits, APlacedBlockIsAsLongOnEveryTrack) {
    enable({kVideoTrack, 1});
    ASSERT_TRUE(record(6, 0, 200, 0));
    enable({kVideoTrack});
    state.lift_mark = 100;
    // Takes the second half of the video only: video keeps 100 frames and audio 1 its 200.
    state.record_cursor = 199;
    state.lift_pending = true;
    ASSERT_TRUE(edl_lift_events(state));
    ASSERT_EQ(edl_track_end(state.edl, kVideoTrack), 100);

    enable({kVideoTrack, 1});
    state.lift_mark = 50;
    // Frame 99 ends the video but not audio 1. Counting it on one track alone would give 50 frames
    // against 49 and put the tracks out of step after the block.
    state.record_cursor = 99;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    state.record_cursor = 10;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    EXPECT_EQ(shape(kVideoTrack), (Shape{{6, 0, 10}, {6, 50, 49}, {6, 10, 90}}));
    // Both tracks grow by the same 49 frames, video from 100 to 149 and audio 1 from 200 to 249.
    EXPECT_EQ(shape(1), (Shape{{6, 0, 10}, {6, 50, 49}, {6, 10, 190}}));
}

TEST_F(Edits, ADamagedBlockFileLeavesTheHeldBlockAlone) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 100, 0));
    state.lift_mark = 20;
    state.record_cursor = 40;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    ASSERT_TRUE(edl_move_block_save(state));
    const std::vector<EdlEvent> held = state.move_block.tracks[kVideoTrack];
    const std::vector<uint8_t> records = *dos_read_file("MOVE.EDL");
    // Three kinds of damage: records one byte short, records of the right size with senseless
    // values, and a changed status file beside intact records.
    const struct {
        const char* file;
        std::string contents;
    } damages[] = {
        {"MOVE.EDL", std::string(records.begin(), records.end() - 1)},
        {"MOVE.EDL", std::string(records.size(), '\xff')},
        {"MOVESTAT.US", "FALSE\nTRUE\n"},
    };
    for (const auto& damage : damages) {
        // Writes both files afresh, so that each round has only its own damage.
        ASSERT_TRUE(edl_move_block_save(state));
        ASSERT_TRUE(dos_write_file(damage.file, text_bytes(damage.contents)));
        EXPECT_FALSE(edl_move_block_reload(state)) << damage.file;
        EXPECT_EQ(state.move_block.tracks[kVideoTrack], held);
    }
}

TEST_F(Edits, MoveWithoutARangeTakesNothing) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 100, 0));
    // Mark and cursor together span no frames. Nothing may be held afterwards, or the next call
    // would place a block instead of taking one.
    state.lift_mark = state.record_cursor = 50;
    EXPECT_FALSE(edl_lift_to_clipboard(state, BlockChoice::Move));
    EXPECT_FALSE(state.move_block_held);
}

TEST_F(Edits, FlipNeedsTwoAudioTracksAndTakesTheFirstTwo) {
    enable({1, 2, 3});
    ASSERT_TRUE(record(1, 0, 100, 0));
    // Track 3 stays at 100 frames while tracks 1 and 2 go on to 200 with reel 2.
    state.record_enable[3] = false;
    ASSERT_TRUE(record(2, 0, 100, 100));
    state.record_enable = {};
    // One audio track has no partner to change places with.
    state.record_enable[1] = true;
    state.lift_mark = 0;
    state.record_cursor = 200;
    EXPECT_FALSE(edl_flip_tracks(state));

    enable({2, 3, 4});
    state.record_cursor = 150;
    ASSERT_TRUE(edl_flip_tracks(state));
    // Frames 0 to 149 change places between tracks 2 and 3. Track 3 had nothing after 100, so
    // track 2 gets 50 frames of black before the rest of its own reel 2. Track 4 is enabled too
    // but takes no part.
    EXPECT_EQ(shape(2), (Shape{{1, 0, 100}, {kBlackRoll, kBlackSourceIn, 50}, {2, 50, 50}}));
    EXPECT_EQ(shape(3), (Shape{{1, 0, 100}, {2, 0, 50}}));
    EXPECT_EQ(shape(4), Shape{});
}

// The panel shows the new in-point's frame, and a freeze holds it after the trim.
TEST_F(Edits, AFreezeHoldsTheFrameOfItsTrimmedInPoint) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 50, 0));
    ASSERT_TRUE(record(2, 100, 150, 50));
    state.edl[state.edl.tail[kVideoTrack]].freeze = true;
    // The second trim starts from the result of the first: 100 + 5 is 105, then 105 - 10 is 95.
    for (const auto& [head, held] : {std::pair(-5, 105), std::pair(10, 95)}) {
        state.record_cursor = 60;
        trim(head, 0);
        const EdlEvent incoming = track(kVideoTrack).back();
        EXPECT_EQ(std::tie(incoming.play_in, incoming.freeze), std::tuple(held, true)) << head;
        EXPECT_EQ(incoming.duration(), incoming.record_out - incoming.record_in);
    }
}

TEST_F(Edits, LengtheningAHeadGivesOneLongerEventAlsoForAFreeze) {
    for (const bool freeze : {false, true}) {
        edl_start_new(state);
        enable({kVideoTrack});
        ASSERT_TRUE(record(1, 0, 50, 0));
        ASSERT_TRUE(record(2, 100, 150, 50));
        state.edl[state.edl.tail[kVideoTrack]].freeze = freeze;
        state.record_cursor = 60;
        // The ten added frames must join the event: it starts at source 90 and still at record 50,
        // and the track keeps two events.
        trim(10, 0);
        const EdlEvent incoming = track(kVideoTrack).back();
        EXPECT_EQ(track(kVideoTrack).size(), 2u) << freeze;
        EXPECT_EQ(std::tie(incoming.play_in, incoming.record_in, incoming.freeze),
                  std::tuple(90, 50, freeze));
        // The newest undo slot must carry the trim, not the recording before it.
        EXPECT_EQ(state.undo.slots[(state.undo.counter - 1) % kUndoSlotCount].action, UndoAction::Trim);
    }
}

TEST_F(Edits, ATrimBeyondTheMaterialAsksFirst) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 50, 0));
    ASSERT_TRUE(record(2, 100, 150, 50));
    state.record_cursor = 50;
    const std::string untrimmed = describe(state);
    answers = {EditAnswer::No};  // keeps the request, which cannot be met
    // The outgoing event has only 50 frames to give. With No the 80 stand and the trim fails; with
    // Yes, further down, it takes the 50 there are.
    trim(0, -80);
    EXPECT_EQ(messages.back(), "Trim Error / Trim Fails");
    EXPECT_EQ(describe(state), untrimmed);

    state.record_cursor = 50;
    answers = {EditAnswer::Yes};
    trim(0, -80);
    // An answer still in the queue would mean that the question was not asked.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(shape(kVideoTrack), (Shape{{2, 100, 50}}));  // the outgoing event is gone to its first frame

    const std::string before = describe(state);
    answers = {EditAnswer::Dismissed};
    state.record_cursor = 10;
    // One event of 50 frames is left, so 70 off its head asks again. Dismissing the question must
    // change nothing.
    trim(-70, 0);
    EXPECT_EQ(describe(state), before);
}

// The file's last frame limits a tail as frame 0 limits a head, whatever the answer.
TEST_F(Edits, ATrimStopsAtTheEndOfTheSourceFile) {
    make_test_job();
    make_test_reel({.number = 1, .frames = 60, .sound = TestSound::None});
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 50, 0));
    ASSERT_TRUE(record(2, 100, 150, 50));
    for (const EditAnswer answer : {EditAnswer::No, EditAnswer::Yes}) {
        // The cut moves from 50 to 60 in the first round, so the cursor is set from the incoming
        // event.
        state.record_cursor = track(kVideoTrack).back().record_in;
        answers = {answer};
        // Reel 1 has 60 frames and the event ends at 50, so 10 of the 30 are added. The second
        // round starts at the file's end and adds none, but still asks.
        trim(0, 30);
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 60}, {2, 100, 50}}));
    }
    const std::string before = describe(state);
    state.record_cursor = 60;
    answers = {EditAnswer::Dismissed};
    trim(0, 1);
    EXPECT_EQ(describe(state), before);

    ASSERT_TRUE(record(3, 0, 10, 110));  // a reel that is not in the catalogue has no end
    state.record_cursor = 110;
    // The outgoing event is of reel 2, which was not made either, so it gets all 30 frames.
    trim(0, 30);
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 60}, {2, 100, 80}, {3, 0, 10}}));
}

// Every enabled track keeps its source at frame 0 or later, so that a trim cannot slip one against another.
TEST_F(Edits, AHeadGrowsNoFurtherThanTheSourceOfEveryTrack) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 50, 0));
    ASSERT_TRUE(record(2, 100, 150, 50));
    enable({1});
    ASSERT_TRUE(record(3, 200, 250, 0));
    // Only three frames lie before this source in, so both tracks grow by 3 instead of 10: video
    // from 100 back to 97, audio from 3 to 0.
    ASSERT_TRUE(record(4, 3, 53, 50));
    enable({kVideoTrack, 1});
    state.record_cursor = 50;
    trim(10, 0);
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 50}, {2, 97, 53}}));
    EXPECT_EQ(shape(1), (Shape{{3, 200, 50}, {4, 0, 53}}));
}

TEST_F(Edits, ATrimThatBreaksSyncIsConfirmedOrTakenBack) {
    enable({kVideoTrack, 1});
    ASSERT_TRUE(record(1, 0, 50, 0));
    ASSERT_TRUE(record(2, 100, 150, 50));
    // Audio 1 is left out, so shortening the video would shift the two against each other after
    // the cut.
    enable({kVideoTrack});
    const std::string before = describe(state);
    state.record_cursor = 55;
    answers = {EditAnswer::No};
    int calls = 0;
    int releases = 0;
    // A panel of its own, as trim() neither counts the calls nor returns the result.
    trim_panel = [&](TrimPoints& points) {
        if (calls++ > 0) return TrimChoice::Cancel;
        points.in_point = points.in_origin + 5;
        return TrimChoice::Trim;
    };
    state.hooks.trim_apply_toggle = [&] { ++releases; };
    EXPECT_FALSE(edl_trim_apply(state));
    EXPECT_EQ(calls, 2);  // back to the panel, its Trim button released
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(describe(state), before);

    trim(-5, 5);  // a roll keeps the length: nothing to ask
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 55}, {2, 105, 45}}));
}

// Audio that runs on through the cut changes by head and tail together: a roll leaves it as it was.
TEST_F(Edits, ARollLeavesUncutAudioAlone) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 50, 0));
    ASSERT_TRUE(record(2, 100, 150, 50));
    enable({1});
    ASSERT_TRUE(record(7, 200, 300, 0));
    enable({kVideoTrack, 1});
    state.record_cursor = 50;
    // The audio event spans the cut, so both changes fall on it: -5 and 5 cancel out.
    trim(-5, 5);
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 55}, {2, 105, 45}}));
    EXPECT_EQ(shape(1), (Shape{{7, 200, 100}}));

    trim(3, 0);  // a ripple lengthens it by the same frames
    // With the tail at 0 the three frames come in at its front: source 200 becomes 197, and 100
    // frames become 103.
    EXPECT_EQ(shape(1), (Shape{{7, 197, 103}}));
}

TEST_F(Edits, WithOnlyTheOverlayButtonTheOverlaysAreTrimmed) {
    const OverlayEvent stills[] = {{.still = 1, .hold = 40}, {.still = 2, .hold = 40}};
    ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, stills));
    enable({kOverlayTrack});
    state.record_cursor = 45;
    // The cursor is in the second still, so the tail is that of the first: its hold goes from 40
    // to 50 and the second still moves along.
    trim(0, 10);
    ASSERT_EQ(state.overlays.events.size(), 2u);
    EXPECT_EQ(state.overlays.events[0].hold, 50);
    EXPECT_EQ(state.overlays.events[1].record_in, 50);
}

TEST_F(Edits, SlidingNeedsAnEventAfterTheIncomingOne) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 50, 0));
    ASSERT_TRUE(record(2, 100, 150, 50));
    state.record_cursor = 60;
    // The incoming event is the last one, so no event after it can give up the frames.
    trim(-5, 5, TrimChoice::Slide);
    EXPECT_EQ(messages.back(), "Cannot Slide / ");
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 50}, {2, 100, 50}}));

    ASSERT_TRUE(record(3, 0, 30, 100));
    state.record_cursor = 60;
    trim(-5, 5, TrimChoice::Slide);
    // The outgoing event gains 5 frames and the one after the incoming loses 5 at its head. The
    // incoming event keeps its 50 frames and the track its 130, but its source starts at 105.
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 55}, {2, 105, 50}, {3, 5, 25}}));
}

TEST_F(Edits, FadesAreMadeOfBlackAndUndoneByACut) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 40, 0));
    ASSERT_TRUE(record(2, 200, 300, 40));
    state.record_cursor = 50;
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::FadeIn, 30, 0));
    // Half of the 30 frames is black and half lies in the event, which so starts 15 later at 215.
    // The dissolve is centred on the new cut.
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 40}, {kBlackRoll, kBlackSourceIn, 15}, {2, 215, 85}}));
    EXPECT_EQ(track(kVideoTrack)[2].transition, Transition::Dissolve);
    state.record_cursor = 60;
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::Cut, 0, 0));
    // The cut takes the black away and gives the event its 15 frames back.
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 40}, {2, 200, 100}}));

    state.record_cursor = 10;  // longer than the event: it starts in the middle
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::FadeOut, 50, 0));
    // Half of 50 would be 25, but the event has 40 frames, so the black takes 20.
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 20}, {kBlackRoll, kBlackSourceIn, 20}, {2, 200, 100}}));
    // Here the cursor stands in the black itself, which is enough to undo the fade.
    state.record_cursor = 25;
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::Cut, 0, 0));
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 40}, {2, 200, 100}}));
}

TEST_F(Edits, AFadeInOnClosingBlackIsACut) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 40, 0));
    ASSERT_TRUE(edl_insert_black(state.edl, 40, 60, kVideoTrack));
    // The cursor is in the black that ends the track, where there is no picture to fade in.
    state.record_cursor = 50;
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::FadeIn, 20, 0));
    const EdlEvent black = track(kVideoTrack).back();
    EXPECT_EQ(std::tie(black.transition, black.length), std::tuple(Transition::Cut, 0));
}

TEST_F(Edits, AFreezeStartsAtTheCursor) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 40, 0));
    state.record_cursor = 15;
    // Splits the event at 15: the part before it goes on playing, and the rest holds source frame
    // 15.
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::Freeze, 0, 0));
    const std::vector<EdlEvent> events = track(kVideoTrack);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].freeze);
    EXPECT_TRUE(events[1].freeze);
    EXPECT_EQ(events[1].play_in, 15);
}

// Every piece of a freeze that an edit cuts holds the same picture.
TEST_F(Edits, CuttingIntoAFreezeKeepsItsPicture) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 0, 60, 0));
    state.record_cursor = 15;
    ASSERT_TRUE(edl_apply_effect(state, EffectKind::Freeze, 0, 0));
    ASSERT_TRUE(record(2, 0, 10, 25));  // an insert splits it
    // The frozen part after the insert still names frame 15. Moving its source on by the ten
    // frames before it, as for a playing event, would show frame 25.
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 15}, {1, 15, 10}, {2, 0, 10}, {1, 15, 35}}));

    state.lift_mark = 40;  // a lift inside the second piece leaves two of it
    state.record_cursor = 40;
    ASSERT_TRUE(edl_lift_events(state));
    state.lift_pending = true;
    state.record_cursor = 50;
    ASSERT_TRUE(edl_lift_events(state));
    EXPECT_EQ(shape(kVideoTrack), (Shape{{1, 0, 15}, {1, 15, 10}, {2, 0, 10}, {1, 15, 5}, {1, 15, 20}}));

    state.lift_mark = 60;  // a copy from inside the last piece
    // The mark lies after the cursor, so a range may be given in either order.
    state.record_cursor = 55;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    state.record_cursor = 0;
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    EXPECT_EQ(track(kVideoTrack).front().play_in, 15);
    EXPECT_TRUE(track(kVideoTrack).front().freeze);
    for (const EdlEvent& event : track(kVideoTrack)) {
        EXPECT_EQ(event.duration(), event.record_out - event.record_in);
        // Frozen pieces are checked over the whole track, as each edit above may have made new
        // ones.
        EXPECT_TRUE(!event.freeze || event.play_in == 15) << event.play_in;
    }
}

TEST_F(Edits, TheSourceUnderTheCursorComesFromTheFirstEnabledTrack) {
    enable({kVideoTrack});
    ASSERT_TRUE(record(1, 100, 150, 0));
    enable({2});
    ASSERT_TRUE(record(2, 500, 600, 0));
    state.record_cursor = 20;
    enable({2, 3});
    EXPECT_TRUE(edl_source_at_record_cursor(state));
    // The source is the event's in-point plus the cursor's offset: 500 + 20.
    EXPECT_EQ(std::tuple(state.current_source, state.source_position), std::tuple(2, 520));
    enable({kVideoTrack, 2});
    EXPECT_TRUE(edl_source_at_record_cursor(state));
    EXPECT_EQ(std::tuple(state.current_source, state.source_position), std::tuple(1, 120));
    enable({3});
    EXPECT_FALSE(edl_source_at_record_cursor(state));
    // Without an event under the cursor the call fails, yet it still sets the source to black at
    // 0.
    EXPECT_EQ(std::tuple(state.current_source, state.source_position), std::tuple(kBlackRoll, 0));

    // Track 2 is the longest with 100 frames, so 99 is the limit, although only the empty track 3
    // is enabled at this point.
    for (const auto& [cursor, clamped] : {std::pair(500, 99), std::pair(-4, 0), std::pair(30, 30)}) {
        state.record_cursor = cursor;
        edl_clamp_record_cursor(state);
        EXPECT_EQ(state.record_cursor, clamped);
    }
}

}  // namespace
}  // namespace kestrel
