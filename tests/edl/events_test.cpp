// The event store and the passes that normalise it.
#include <gtest/gtest.h>

#include "edl/edl_fixture.h"

namespace kestrel {
namespace {

// A piece gives only roll, source start and length. The record time is left out because lay
// derives it, so pieces laid together cannot overlap or leave a gap; a test that wants a gap edits
// the event afterwards.
struct Piece {
    int roll;
    TimeCode play_in;
    int32_t frames;
};

// Events one after another on one track, as the edits leave them before the record times are rebuilt.
void lay(EdlChains& edl, int track, std::initializer_list<Piece> pieces) {
    // Starting from the tail and the end of the track lets a second call on the same track carry
    // on where the first stopped.
    EventIndex after = edl.tail[track];
    TimeCode time = edl_track_end(edl, track);
    for (const Piece& piece : pieces) {
        // The index returned here is the link point for the next piece. The tests count on slots
        // being handed out in laying order from 1, so edl[2] is the second piece laid.
        after =
            edl_new_event(edl, edl_cut_event(track, piece.roll, piece.play_in, time, piece.frames), after);
        time += piece.frames;
    }
}

TEST(EventStore, FindsTheEventAtATime) {
    EdlChains edl;
    EXPECT_EQ(edl_event_at(edl, 0, kVideoTrack), kNoEvent);
    // The events cover frames 0 to 9 and 10 to 19, so time 20 already lies past the last one.
    lay(edl, kVideoTrack, {{1, 0, 10}, {2, 0, 10}});
    EXPECT_EQ(edl_event_at(edl, 9, kVideoTrack), 1);
    EXPECT_EQ(edl_event_at(edl, 10, kVideoTrack), 2);  // a record out belongs to the next event
    EXPECT_EQ(edl_event_at(edl, 20, kVideoTrack), kNoEvent);
    EXPECT_EQ(edl_end(edl), 20);
}

TEST(EventStore, TheRecordTimeWalkPutsAudioFirst) {
    EdlChains edl;
    lay(edl, kVideoTrack, {{1, 0, 10}, {1, 50, 5}});
    lay(edl, 3, {{2, 0, 15}});
    lay(edl, 1, {{3, 0, 10}});
    std::vector<int> rolls;
    for (const EdlEvent& event : edl_events_by_time(edl)) rolls.push_back(event.roll);
    // Rolls 3, 2 and 1 all start at 0 and come out as track 1, track 3, video. They were laid as
    // video, 3, 1, so the order cannot come from the slots.
    EXPECT_EQ(rolls, (std::vector{3, 2, 1, 1}));
}

TEST(EventStore, TracksAboveTheCountStayOutOfEveryWalk) {
    EdlChains edl;
    edl.audio_track_count = 4;
    // With four audio tracks, the event on track 5 is not linked into a chain and only the one on
    // track 2 is walked.
    const EdlEvent events[] = {edl_cut_event(5, 1, 0, 0, 10), edl_cut_event(2, 1, 0, 0, 10)};
    edl_assign(edl, events);
    EXPECT_EQ(edl.head[5], kNoEvent);
    EXPECT_EQ(edl_events_by_time(edl).size(), 1u);
}

TEST(EventStore, RoomForAnotherEditEndsAtSlot998) {
    EdlChains edl;
    // Slots are numbered from 0, so 998 of them leave 998 as the next number, the last one
    // allowed; with 999 the next would be 999.
    edl.slots.resize(998);
    EXPECT_TRUE(edl_room_for_event(edl));
    edl.slots.resize(999);
    EXPECT_FALSE(edl_room_for_event(edl));
}

TEST(EventStore, UnlinkingTwiceChangesNothing) {
    EdlChains edl;
    lay(edl, kVideoTrack, {{1, 0, 10}, {2, 0, 10}, {3, 0, 10}});
    EXPECT_TRUE(edl_unlink_event(edl, 2, kVideoTrack));
    // The copy is taken after the first unlinking, so the comparison covers the whole store and
    // not just the video chain.
    const EdlChains once = edl;
    EXPECT_FALSE(edl_unlink_event(edl, 2, kVideoTrack));
    EXPECT_EQ(edl, once);
    EXPECT_EQ(edl_track_events(edl, kVideoTrack), (std::vector{1, 3}));
}

// Googletest builds a new fixture for each test, and the hook captures this one, so each SetUp
// points the messages at the live object.
struct Normalising : testing::Test {
    TestWorkstation workstation;
    EdlChains edl;
    std::vector<std::string> messages;

    void SetUp() override {
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " /" + std::string(text));
        });
    }

    // These are copies in chain order counted from 0, while edl[n] goes by slot number from 1.
    // After a join the two no longer run in step.
    std::vector<EdlEvent> video() {
        std::vector<EdlEvent> events;
        for (EventIndex index : edl_track_events(edl, kVideoTrack)) events.push_back(edl[index]);
        return events;
    }
};

TEST_F(Normalising, NeighboursWhoseSourceRunsOnJoin) {
    lay(edl, kVideoTrack, {{9, 0, 10}, {5, 800, 200}, {5, 1000, 50}, {999, 150, 10}, {999, 150, 20}});
    // Slot 2 is the first half of the pair that joins, so its dissolve has to survive on the
    // joined event.
    edl[2].transition = Transition::Dissolve;
    edl[2].length = 8;
    ASSERT_TRUE(edl_check_and_join(edl));
    const std::vector<EdlEvent> events = video();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::tie(events[1].play_in, events[1].play_out, events[1].record_in),
              std::tuple(800, 1050, 10));
    EXPECT_EQ(events[1].transition, Transition::Dissolve);
    // Both events of roll 999 start at 150 and still join; the play out becomes 150 + 10 + 20 =
    // 180.
    EXPECT_EQ(std::tie(events[2].play_in, events[2].play_out), std::tuple(150, 180));
}

TEST_F(Normalising, FreezesJoinOnlyWhenATrimMarkedThem) {
    for (const JoinRule rule : {JoinRule::Editing, JoinRule::Trimming}) {
        // Emptying the store makes the pieces of the second round land in slots 1 and 2 again.
        edl = {};
        lay(edl, kVideoTrack, {{5, 100, 10}, {5, 110, 10}});
        edl[1].freeze = edl[2].freeze = true;
        edl[2].mark = EventMark::JoinOnTrim;
        ASSERT_TRUE(edl_check_and_join(edl, rule));
        EXPECT_EQ(video().size(), rule == JoinRule::Editing ? 2u : 1u);
    }
}

// Pieces of one freeze hold its frame and join; a freeze of the next frame on is another picture.
TEST_F(Normalising, CleaningJoinsThePiecesOfAFreezeAndLeavesBlackAsItIs) {
    lay(edl, kVideoTrack,
        {{5, 100, 10}, {5, 100, 10}, {5, 100, 10}, {5, 110, 10}, {999, 400, 10}, {7, 0, 10}});
    for (EventIndex index : {1, 2, 3, 4}) edl[index].freeze = true;
    ASSERT_TRUE(edl_check_and_join(edl, JoinRule::Cleaning));
    const std::vector<EdlEvent> events = video();
    ASSERT_EQ(events.size(), 4u);
    // Three pieces of 10 frames that all hold frame 100 become one event of 30, with a play out of
    // 130. The freeze at 110 stays separate.
    EXPECT_EQ(std::tie(events[0].play_in, events[0].play_out, events[0].record_out),
              std::tuple(100, 130, 30));
    EXPECT_EQ(std::tie(events[1].play_in, events[1].freeze), std::tuple(110, true));
    EXPECT_EQ(events[2].play_in, 400);
}

TEST_F(Normalising, TransitionsAreShortenedToFit) {
    lay(edl, kVideoTrack, {{1, 0, 100}, {2, 0, 10}, {3, 0, 100}, {4, 0, 100}});
    const int lengths[] = {30, 40, 60, 90};
    for (int i = 0; i < 4; ++i) {
        edl[i + 1].transition = Transition::Dissolve;
        edl[i + 1].length = lengths[i];
        edl[i + 1].fx_file = 7;
    }
    edl_limit_transitions(edl);
    const std::vector<EdlEvent> events = video();
    EXPECT_EQ(events[0].transition, Transition::Cut);  // nothing to dissolve from
    EXPECT_EQ(events[1].length, 20);                   // twice its own duration
    EXPECT_EQ(events[2].length, 0);                    // the one before fills its event...
    EXPECT_EQ(events[2].transition, Transition::Cut);  // ...and the cut is all that is left
    EXPECT_EQ(events[3].length, 90);
    // The dissolve cut from 40 to 20 loses its effect file, while the one that keeps its 90 frames
    // keeps file 7 as well.
    EXPECT_EQ(events[1].fx_file, 0);
    EXPECT_EQ(events[3].fx_file, 7);
}

TEST_F(Normalising, AGapIsReportedAndStopsThePass) {
    // Without the gap these two would join, as roll 1 runs on from frame 10. Two events left at
    // the end show that the pass stopped before joining.
    lay(edl, kVideoTrack, {{1, 0, 10}, {1, 10, 10}});
    edl[2].record_in = 12;
    EXPECT_FALSE(edl_check_and_join(edl));
    EXPECT_EQ(messages, std::vector<std::string>{"Unclean EDL / EDL is bad at Ev:    2 "});
    EXPECT_EQ(video().size(), 2u);
}

TEST_F(Normalising, RebuildingRecordTimesSplitsBothEvents) {
    EdlEvent both = edl_cut_event(0, 4, 300, 0, 25);
    both.mode = EventMode::Both;
    both.channel = 1;
    both.transition = Transition::Wipe;
    both.length = 6;
    // Both events come in with record time 0. The picture moves to 10, behind the ten frames of
    // roll 2, while the sound stays at 0 because track 1 was empty. The wipe goes with the picture
    // only.
    const EdlEvent events[] = {edl_cut_event(0, 2, 0, 0, 10), both};
    edl_assign(edl, events);
    edl_rebuild_record_times(edl);
    const EdlEvent& picture = edl[edl.tail[kVideoTrack]];
    const EdlEvent& sound = edl[edl.tail[1]];
    EXPECT_EQ(std::tie(picture.mode, picture.roll, picture.play_in, picture.record_in),
              std::tuple(EventMode::Video, 4, 300, 10));
    EXPECT_EQ(picture.transition, Transition::Wipe);
    EXPECT_EQ(std::tie(sound.mode, sound.channel, sound.record_in), std::tuple(EventMode::Audio, 1, 0));
    EXPECT_EQ(sound.transition, Transition::Cut);
}

}  // namespace
}  // namespace kestrel
