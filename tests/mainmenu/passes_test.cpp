/*
 * Checks the passes that run over an EDL before it goes out: pairing picture with sound,
 * rebuilding record times, colour framing, drop-frame timing and tracing events back to their
 * source tapes. Most tests build a small EDL in memory, run one pass and compare frame numbers.
 * The tests that need stored tables create the job files first and then write the tables the pass
 * will read. The fixture gathers the messages a pass shows, so a trace that stops early can be
 * told from one that ran through.
 */
#include <gtest/gtest.h>

#include <map>

#include "edl/storage/edl_table.h"
#include "edl/store/normalise.h"
#include "job/desttape.h"
#include "job/job_files.h"
#include "job/messages.h"
#include "mainmenu/passes/clean.h"
#include "mainmenu/passes/trace_back.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kRate = 30;

EdlEvent shot(int track, int roll, TimeCode source_in, TimeCode record_in, int frames) {
    return edl_cut_event(track, roll, source_in, record_in, frames);
}

// Events in the result are numbered from 1 in the tests below, so edl[1] is the first one of a
// list.
EdlChains edl_of(std::vector<EdlEvent> events) {
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

struct Passes : testing::Test {
    TestWorkstation workstation;
    std::vector<std::string> messages;

    void SetUp() override {
        // Title and text are joined with a slash, so a test can compare the whole list of messages
        // and also catch one too many.
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " / " + std::string(text));
        });
    }
};

TEST_F(Passes, PairingJoinsOnlyVideoAndAudioThatAreOneShot) {
    EdlEvent frozen = shot(1, 7, 500, 90, 30);
    frozen.freeze = true;
    // Only the first pair is alike in all respects. In the second the sound is frozen and the
    // picture is not, and in the third the sound runs 31 frames against 30. One joined event and
    // four single ones make five.
    EdlChains edl =
        edl_of({shot(kVideoTrack, 7, 100, 0, 90), shot(1, 7, 100, 0, 90), shot(kVideoTrack, 7, 500, 90, 30),
                frozen, shot(kVideoTrack, 8, 0, 120, 30), shot(1, 8, 0, 120, 31)});
    onl_pair_both_events(edl);
    const std::vector<EdlEvent> events = edl_events_by_time(edl);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].mode, EventMode::Both);
    // The joined event counts on both tracks, so each still shows three events although the list
    // holds only five.
    EXPECT_EQ(edl_track_events(edl, kVideoTrack).size(), 3u);
    EXPECT_EQ(edl_track_events(edl, 1).size(), 3u);
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_NE(events[i].mode, EventMode::Both) << i;
}

// The event is placed on track 1, but through its mode it also turns up among the events of the
// video track.
EdlEvent both_shot(int roll, TimeCode source_in, TimeCode record_in, int frames) {
    EdlEvent both = shot(1, roll, source_in, record_in, frames);
    both.mode = EventMode::Both;
    return both;
}

TEST_F(Passes, TheListsRebuildKeepsABothEventWholeUnlessItMovesOrItsSourceRunsOn) {
    // Both events that start in time and stand alone stay whole; a source in before the reel's start stays.
    EdlChains apart = edl_of({both_shot(5, 100, 0, 90), both_shot(6, 0, 90, 30), shot(2, 5, -20, 0, 40)});
    edl_rebuild_record_times(apart, RebuildRule::MainMenu);
    EXPECT_EQ(edl_track_events(apart, kVideoTrack).size(), 2u);
    for (EventIndex index : edl_track_events(apart, kVideoTrack))
        EXPECT_EQ(apart[index].mode, EventMode::Both);
    EXPECT_EQ(apart[edl_track_events(apart, 2)[0]].play_in, -20);

    // The picture before it is shorter than the sound: the picture of the Both event moves up and is split.
    EdlChains moved =
        edl_of({shot(kVideoTrack, 8, 0, 0, 80), shot(1, 7, 0, 0, 100), both_shot(5, 500, 100, 30)});
    edl_rebuild_record_times(moved, RebuildRule::MainMenu);
    const EdlEvent& picture = moved[edl_track_events(moved, kVideoTrack)[1]];
    EXPECT_EQ(picture.mode, EventMode::Video);
    EXPECT_EQ(picture.record_in, 80);
    EXPECT_EQ(moved[edl_track_events(moved, 1)[1]].mode, EventMode::Audio);

    // Sources that run on are split, and the pairing pass joins them again.
    EdlChains running = edl_of({both_shot(5, 100, 0, 90), both_shot(5, 190, 90, 30)});
    edl_rebuild_record_times(running, RebuildRule::MainMenu);
    for (EventIndex index : edl_track_events(running, kVideoTrack))
        EXPECT_EQ(running[index].mode, EventMode::Video);
    onl_pair_both_events(running);
    for (EventIndex index : edl_track_events(running, kVideoTrack))
        EXPECT_EQ(running[index].mode, EventMode::Both);

    // Editing splits every Both event and starts a source in at 0.
    EdlChains edited = edl_of({both_shot(5, 100, 0, 90), shot(2, 5, -20, 0, 40)});
    // Without a rule argument the rebuild takes the editing behaviour, which differs from the
    // MainMenu rule in both points checked here.
    edl_rebuild_record_times(edited);
    EXPECT_EQ(edited[edl_track_events(edited, kVideoTrack)[0]].mode, EventMode::Video);
    EXPECT_EQ(edited[edl_track_events(edited, 2)[0]].play_in, 0);
}

TEST_F(Passes, ColourFramingGivesSourceAndRecordTheSameParity) {
    EdlChains edl =
        edl_of({shot(kVideoTrack, 5, 40, 101, 30), shot(1, 5, 40, 100, 30), shot(2, 5, 45, 42, 30)});
    // A source whose difference from its record time is odd moves one frame later at both ends, so
    // its length holds. The first event has 40 against 101 and becomes 41 to 71; the second has 40
    // against 100 and stays.
    onl_color_frame(edl, nullptr);
    EXPECT_EQ(edl[1].play_in, 41);
    EXPECT_EQ(edl[1].play_out, 71);
    EXPECT_EQ(edl[2].play_in, 40);
    // In C++ -3 % 2 is -1, not 1, so a parity test that looks for 1 would miss this event.
    EXPECT_EQ(edl[3].play_in, 46);  // a difference of -3 is odd
    // Against the tape: an offset of one makes the even difference odd.
    onl_color_frame(edl, [](int, TimeCode) { return 1; });
    EXPECT_EQ(edl[2].play_in, 41);
}

TEST_F(Passes, TheTapeOffsetAtAnEventsEndIsTheNextEvents) {
    ASSERT_TRUE(job_create_files());
    // The first event lies 1000 frames from its tape, an even offset, and the second 3001 - 100 =
    // 2901, an odd one. Position 100 is the end of the first and the start of the second, and it
    // must answer for the second.
    const std::vector<EdlEvent> reel_edl = {shot(kVideoTrack, 12, 1000, 0, 100),
                                            shot(kVideoTrack, 14, 3001, 100, 100)};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(5), reel_edl));
    ASSERT_TRUE(edl_desttape_set(5, ' '));
    ReelEdlCache cache;
    EXPECT_EQ(onl_reel_offset_parity(cache, 5, 99), 0);
    EXPECT_EQ(onl_reel_offset_parity(cache, 5, 100), 1);
    // Black has no tape behind it, so its parity is 0 even at the position that gives 1 for reel
    // 5.
    EXPECT_EQ(onl_reel_offset_parity(cache, kBlackRoll, 100), 0);
}

TEST_F(Passes, DropFrameRecordTimesCountTheRealFramesBetweenTheLabels) {
    // 00:00:59;00 to 00:01:02;00 is 90 labels but 88 frames: 00:01:00;00 and ;01 never occur.
    EdlChains edl = edl_of({shot(kVideoTrack, 5, 1770, 0, 90), shot(kVideoTrack, 5, 3000, 0, 30)});
    onl_drop_frame_record_times(edl, kRate);
    EXPECT_EQ(edl[1].record_out, 88);
    EXPECT_EQ(edl[2].record_in, 88);
    // The second source crosses no skipped label, so it keeps its 30 frames and only moves up: 88
    // + 30 = 118.
    EXPECT_EQ(edl[2].record_out, 118);
}

// Fills the list of reels and their drop flags in step, one flag for each reel. A roll that is not
// in the list, such as 12 or 14 below, is a tape at which the trace ends.
TraceSources sources_of(std::map<int, std::vector<EdlEvent>> reels, char flag = ' ') {
    TraceSources sources;
    for (const auto& [reel, events] : reels) {
        sources.reels.push_back(reel);
        sources.drop_flags.push_back(flag);
    }
    // The map is captured by value because the function outlives the argument. Asking for a reel
    // that is not in it throws from at.
    sources.reel_edl = [reels](int reel) { return reels.at(reel); };
    return sources;
}

TEST_F(Passes, TraceSplitsAnEventAtTheTapesOfItsReelAndGoesOnThroughFurtherReels) {
    const TraceSources sources = sources_of({
        {5, {shot(kVideoTrack, 12, 1080000, 0, 250), shot(kVideoTrack, 6, 0, 250, 250)}},
        {6, {shot(kVideoTrack, 14, 216000, 0, 1000)}},
    });
    // The event wants frames 100 to 400 of reel 5. Up to 250 they come from tape 12, giving 150
    // frames from 1080000 + 100, recorded 30 to 180. The other 150 come from the start of reel 6,
    // which itself leads to tape 14 at 216000, recorded 180 to 330.
    const std::vector<EdlEvent> traced =
        *onl_trace_events({shot(kVideoTrack, 5, 100, 30, 300)}, sources, false, kRate);
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0].roll, 12);
    EXPECT_EQ(traced[0].play_in, 1080100);
    EXPECT_EQ(traced[0].record_in, 30);
    EXPECT_EQ(traced[0].record_out, 180);
    EXPECT_EQ(traced[1].roll, 14);
    EXPECT_EQ(traced[1].play_in, 216000);
    EXPECT_EQ(traced[1].record_in, 180);
    EXPECT_EQ(traced[1].record_out, 330);

    // With single level set, the trace takes one step only, so the second piece stops at reel 6
    // and is not followed to tape 14.
    const std::vector<EdlEvent> single =
        *onl_trace_events({shot(kVideoTrack, 5, 100, 30, 300)}, sources, true, kRate);
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[1].roll, 6);
}

TEST_F(Passes, TracedPiecesAcrossADropFrameMinuteMeetWithoutOverlap) {
    // Tape labels 00:00:59;00 on: the piece crosses the minute at which two labels are skipped.
    const TraceSources sources =
        sources_of({{5, {shot(kVideoTrack, 12, 1770, 0, 100), shot(kVideoTrack, 14, 0, 100, 100)}}}, 'D');
    const std::vector<EdlEvent> traced =
        *onl_trace_events({shot(kVideoTrack, 5, 0, 0, 200)}, sources, false, kRate);
    ASSERT_EQ(traced.size(), 2u);
    // The tape end has to be counted in frames past the skipped labels, while the record side
    // stays at a plain 100, so the second piece can start exactly there.
    EXPECT_EQ(traced[0].play_out, tc_add_frames(1770, 100, kRate));
    EXPECT_TRUE(traced[0].drop_frame);
    EXPECT_EQ(traced[0].record_out, 100);
    EXPECT_EQ(traced[1].record_in, 100);
}

TEST_F(Passes, AReelThatLeadsBackToItselfEndsTheTraceWithAMessage) {
    // Reel 5 leads to 6 and 6 back to 5. The trace must notice this instead of running for ever,
    // and it still returns a result in which the event keeps its roll 5.
    const TraceSources sources =
        sources_of({{5, {shot(kVideoTrack, 6, 0, 0, 500)}}, {6, {shot(kVideoTrack, 5, 0, 0, 500)}}});
    const std::optional<std::vector<EdlEvent>> traced =
        onl_trace_events({shot(kVideoTrack, 5, 0, 0, 100)}, sources, false, kRate);
    ASSERT_TRUE(traced);
    ASSERT_EQ(traced->size(), 1u);
    EXPECT_EQ((*traced)[0].roll, 5);
    EXPECT_EQ(messages, std::vector<std::string>{"Traceback error / EDL    5 leads back to itself"});
}

TEST_F(Passes, APositionWhereAnotherTrackBeginsStillFindsTheCoveringEvent) {
    // The audio event begins exactly where the video is wanted; the video event that covers it begins
    // earlier.
    const TraceSources sources =
        sources_of({{5, {shot(kVideoTrack, 12, 0, 0, 500), shot(1, 13, 0, 200, 300)}}});
    const std::vector<EdlEvent> traced =
        *onl_trace_events({shot(kVideoTrack, 5, 200, 0, 100)}, sources, false, kRate);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].roll, 12);
    EXPECT_EQ(traced[0].play_in, 200);
}

// A captured reel of picture and stereo sound, as the catalogue rebuild writes it, leads each track back to
// the tape: track 2 through the reel's second track, the others through its first.
TEST_F(Passes, EachTrackTracesThroughACapturedReelOfPictureAndSound) {
    // One event carries both picture and the first sound track, and a second event carries track 2
    // from the same tape.
    EdlEvent captured = shot(kVideoTrack, 12, 108000, 0, 500);
    captured.mode = EventMode::Both;
    captured.channel = 1;
    const TraceSources sources = sources_of({{5, {captured, shot(2, 12, 108000, 0, 500)}}});
    for (const int track : {kVideoTrack, 1, 2, 4}) {
        const std::vector<EdlEvent> traced =
            *onl_trace_events({shot(track, 5, 200, 0, 100)}, sources, false, kRate);
        ASSERT_EQ(traced.size(), 1u) << track;
        EXPECT_EQ(traced[0].roll, 12) << track;
        EXPECT_EQ(traced[0].play_in, 108200) << track;
        // The piece keeps the channel of the event being traced, not that of the reel's event:
        // track 4 is found through the reel's first track but still comes out as channel 4.
        EXPECT_EQ(traced[0].channel, track == kVideoTrack ? 0 : track) << track;
    }
    // A reel of mono sound has no second track: the first serves for it.
    const TraceSources mono = sources_of({{5, {captured}}});
    const std::vector<EdlEvent> traced = *onl_trace_events({shot(2, 5, 200, 0, 100)}, mono, false, kRate);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].roll, 12);
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
}

TEST_F(Passes, AReelEdlTooShortLeavesTheRestAsItIs) {
    const TraceSources sources = sources_of({{5, {shot(kVideoTrack, 12, 1000, 0, 50)}}});
    // The reel covers only frames 0 to 50 of the 100 wanted. The first half is traced to tape 12,
    // and the rest stays on reel 5 from frame 50, so no record time is lost.
    const std::vector<EdlEvent> traced =
        *onl_trace_events({shot(kVideoTrack, 5, 0, 0, 100)}, sources, false, kRate);
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[1].roll, 5);
    EXPECT_EQ(traced[1].play_in, 50);
    EXPECT_EQ(traced[1].record_in, 50);
    EXPECT_EQ(messages, std::vector<std::string>{"Traceback error / EDL    5 too short"});
}

TEST_F(Passes, TracingWritesTheTracedTableAndPairsWhatComesOutAsOneShot) {
    ASSERT_TRUE(job_create_files());
    EdlEvent both = shot(kVideoTrack, 20, 300, 0, 90);
    both.mode = EventMode::Both;
    both.channel = 1;
    ASSERT_TRUE(edl_db_write_all(edl_table_name(3), {&both, 1}));
    ASSERT_TRUE(onl_trace_edl(3, false));
    const std::optional<std::vector<EdlEvent>> traced = edl_db_read_all(edl_traced_table_name(3));
    ASSERT_TRUE(traced);
    ASSERT_EQ(traced->size(), 1u);
    EXPECT_EQ((*traced)[0].mode, EventMode::Both);
    // EDL 4 was never written, so there is nothing to trace and the call reports failure.
    EXPECT_FALSE(onl_trace_edl(4, false));
}

}  // namespace
}  // namespace kestrel
