// The play events that an EDL becomes: files, kinds, levels, links and the fillers after short tracks; and
// the mix that goes with them.
#include "editor/playback/play_events.h"

#include <gtest/gtest.h>

#include "editor/playback/play_mix.h"
#include "engine/file_play.h"
#include "engine/stream/events.h"
#include "media/catalog.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// The workstation is a member, so it exists before SetUp runs and outlasts the test body. The
// state is a reference to the editor's global one, not a copy.
struct PlayEvents : testing::Test {
    TestWorkstation workstation;
    EditorState& state = ed_state();

    // The reels are made before the catalog is attached, so that it has them to find. The event
    // table must be allocated before a test builds any play events.
    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = 60, .sound = TestSound::Stereo});
        make_test_reel({.number = 2, .frames = 60, .sound = TestSound::Mono});
        ASSERT_EQ(catalog_attach(), AttachResult::Attached);
        ASSERT_TRUE(rtv_allocate_events());
    }

    // Appends at the track's present end, so the order of calls is the order on the track: after
    // 30 frames from 0 the next event starts at 30. The whole list is assigned anew instead of
    // being changed in place.
    void lay(int track, int roll, TimeCode play_in, int32_t frames) {
        std::vector<EdlEvent> events = edl_events_by_time(state.edl);
        events.push_back(edl_cut_event(track, roll, play_in, edl_track_end(state.edl, track), frames));
        edl_assign(state.edl, events);
    }

    // Gives the first event of a stream, so it makes sense only after the play events have been
    // built.
    const PlayEvent& head(int stream) { return rtv_event_entry(rtv_request().heads[stream]); }
};

// The lengths 30, 10, 20 and 10 put the starts at 0, 30, 40 and 60 and end the track at 70. The
// play runs to 80, so a black filler follows from 70. The third event reads source 50 to 70 from a
// reel of 60 frames, which gives it its own kind.
TEST_F(PlayEvents, EachEventPlaysItsFileWithItsKind) {
    lay(kVideoTrack, 1, 0, 30);
    lay(kVideoTrack, 5, 0, 10);   // no such reel
    lay(kVideoTrack, 1, 50, 20);  // runs past the reel's end
    lay(kVideoTrack, kBlackRoll, kBlackSourceIn, 10);
    ed_build_play_events(state, 80);

    const PlayEvent* event = &head(kVideoStream);
    const struct {
        int file;
        PlayKind kind;
        uint32_t record_in;
    } expected[] = {{1, PlayKind::Normal, 0},
                    {5, PlayKind::Missing, 30},
                    {1, PlayKind::PastEndOfFile, 40},
                    {0, PlayKind::Black, 60},
                    {0, PlayKind::Black, 70}};
    for (const auto& e : expected) {
        // Stops the test before a null event is read if the chain is too short. The null check
        // after the loop catches a chain that is too long.
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->file, e.file) << e.record_in;
        EXPECT_EQ(event->kind, e.kind) << e.record_in;
        EXPECT_EQ(event->record_in, e.record_in);
        event = event->next == kNoPlayEvent ? nullptr : &rtv_event_entry(event->next);
    }
    EXPECT_EQ(event, nullptr);
    // Building the play also writes back to the EDL, marking the event whose positions it has
    // looked up.
    EXPECT_EQ(state.edl[1].mark, EventMark::PositionsCached);
    EXPECT_NE(head(kVideoStream).first_position, 0u);
}

// Track 1 takes the stereo reel's left file and track 2 its right file, with the opposite level at
// 0 so that neither side is heard twice. A mono reel has its sound under the left file's number,
// whichever track it lies on.
TEST_F(PlayEvents, StereoReelsPlayTheirRightFileOnEvenTracks) {
    lay(kVideoTrack, 1, 0, 30);
    lay(1, 1, 0, 30);
    lay(2, 1, 0, 30);
    lay(3, 2, 0, 30);
    lay(4, 2, 0, 30);
    ed_build_play_events(state, 30);
    EXPECT_EQ(head(1).file, 1 + kLeftAudioFileBase);
    EXPECT_EQ(head(1).right_level, 0);
    EXPECT_EQ(head(2).file, 1 + kRightAudioFileBase);
    EXPECT_EQ(head(2).left_level, 0);
    for (const int stream : {3, 4}) {  // mono plays on both sides
        EXPECT_EQ(head(stream).file, 2 + kLeftAudioFileBase);
        EXPECT_GT(head(stream).left_level, 0);
        EXPECT_GT(head(stream).right_level, 0);
    }
    // Track 5 has no events, yet its stream still gets one: black for the full 30 frames.
    EXPECT_EQ(head(5).kind, PlayKind::Black);
    EXPECT_EQ(head(5).record_out, 30u);
}

TEST_F(PlayEvents, MutedStreamsAndTheMasterLevels) {
    lay(kVideoTrack, 1, 0, 30);
    lay(1, 2, 0, 30);
    state.settings.master_level_left = 50;
    state.stream_enable[kVideoTrack] = false;
    ed_build_play_events(state, 30);
    EXPECT_EQ(head(kVideoStream).kind, PlayKind::Black);
    // A master level is a percentage applied to the file's own level, so 50 leaves half of it.
    EXPECT_EQ(head(1).left_level, rtv_file_entry(2 + kLeftAudioFileBase).left_level / 2);
}

// The offset is the tape's time code less the position in the reel. At 30 frames a second
// 00:10:00:00 is 18000, and that piece starts at reel frame 20, so its offset is 17980; reel frame
// 25 then reads 18005, five frames into the tape's stretch. Frames 30 to 60 come from no listed
// tape and keep offset 0.
TEST_F(PlayEvents, AnAssembledReelIsCutAtItsTapesForTheirTimeCode) {
    // Reel 1 was assembled from tape 7 at 01:00:00:00 for 20 frames, then tape 8 at 00:10:00:00 for 10.
    state.reel_cache.slots[0].edl = {
        1,
        {edl_cut_event(kVideoTrack, 7, 108000, 0, 20), edl_cut_event(kVideoTrack, 8, 18000, 20, 10)},
        false};
    // The split works on events already built for the file, so this call must come first; its
    // result is the end that the split needs.
    const uint32_t end = rtv_build_file_events(1);
    ASSERT_TRUE(ed_split_source_at_tapes(state, 1, end));
    const struct {
        uint32_t record_in;
        uint32_t record_out;
        int32_t offset;
    } expected[] = {{0, 20, 108000}, {20, 30, 18000 - 20}, {30, 60, 0}};
    uint16_t number = rtv_request().heads[kVideoStream];
    for (const auto& piece : expected) {
        ASSERT_NE(number, kNoPlayEvent);
        const PlayEvent& event = rtv_event_entry(number);
        EXPECT_EQ(event.record_in, piece.record_in);
        EXPECT_EQ(event.record_out, piece.record_out);
        // Cutting changes no picture: source and record positions stay equal through the reel, and
        // just the time code offset differs between pieces.
        EXPECT_EQ(event.source_in, piece.record_in);
        EXPECT_EQ(event.time_code_offset, piece.offset);
        EXPECT_EQ(event.kind, PlayKind::Normal);
        number = event.next;
    }
    EXPECT_EQ(number, kNoPlayEvent);

    state.reel_cache = {};
    state.reel_cache.slots[0].edl = {2, {}, false};  // a reel captured from tape has no reel EDL
    EXPECT_FALSE(ed_split_source_at_tapes(state, 2, rtv_build_file_events(2)));
}

// The envelopes reach the engine as its mix points: one channel a track, the ramp flag in the frame word,
// the gains of level and pan, and the absent tracks' list above the count.
TEST(PlayMix, TracksBecomeTheEnginesChannels) {
    // A new mix already holds a head and an end point on its tracks, so one insert makes three.
    AudioMix mix;
    ASSERT_EQ(ed_mix_insert_point(mix[2], {.position = 30, .level = 60, .pan = 25}, true), MixResult::Done);
    const MixSettings settings = ed_mix_engine_settings(mix, 4);
    EXPECT_TRUE(settings.on);
    // The engine counts channels from 0 and the mix counts tracks from 1, so track 2 is found at
    // index 1.
    const std::vector<MixPoint>& second = settings.points[1];
    ASSERT_EQ(second.size(), 3u);
    // The insert's last argument sets the ramp on the point before the new one, so the head ramps
    // up to frame 30 while the new point, given no fade, holds.
    EXPECT_TRUE(second[0].is_ramp());
    EXPECT_EQ(second[1].frame(), 30u);
    EXPECT_FALSE(second[1].is_ramp());
    // Pan counts towards the right: 25 gives the right side 25 and the left the remaining 75.
    EXPECT_EQ(second[1].left, ed_mix_gain(60, 75));
    EXPECT_EQ(second[1].right, ed_mix_gain(60, 25));
    EXPECT_EQ(settings.points[0][0].left, ed_mix_gain(kUnityLevel, kCentrePan));
    EXPECT_EQ(settings.points[3].size(), 2u);
    EXPECT_EQ(settings.points[4][0].left, 70);  // beyond the count
    EXPECT_EQ(settings.points[5].back().frame(), static_cast<uint32_t>(kMixEndPosition));
}

}  // namespace
}  // namespace kestrel
