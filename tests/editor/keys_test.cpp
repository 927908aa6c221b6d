// The track keys and the two follow steps.
#include "editor/keys/track_keys.h"

#include "edit_fixture.h"

namespace kestrel {
namespace {

using TrackKeys = EditorFixture;

// The digit cases come in pairs on either side of the limit: with 4 channels '4' names track 4 and
// '5' names nothing. Letters match in either case, and a flag at 0x100 above the character does
// not stop 'V' from naming the video track.
TEST_F(TrackKeys, KeysBeyondTheChannelCountNameNoTrack) {
    const struct {
        int key;
        int channels;
        std::optional<int> track;
    } cases[] = {{'v', 2, kVideoTrack},
                 {'O', 2, kOverlayTrack},
                 {'2', 2, 2},
                 {'3', 2, std::nullopt},
                 {'4', 4, 4},
                 {'5', 4, std::nullopt},
                 {'6', 6, 6},
                 {'7', 6, std::nullopt},
                 {'x', 6, std::nullopt},
                 {0x100 | 'V', 6, kVideoTrack}};
    for (const auto& c : cases) EXPECT_EQ(ed_track_of_key(c.key, c.channels), c.track) << c.key;
}

TEST_F(TrackKeys, ButtonsAreRefusedWhileRecordingOrLifting) {
    ASSERT_TRUE(ed_flip_track_button(state, 1));
    EXPECT_TRUE(state.record_enable[1]);
    // The unary plus turns the lambdas into plain function pointers, because a braced list needs
    // one common type and every lambda has its own.
    for (auto arrange :
         {+[](EditState& s) { s.record_open[kOverlayTrack] = true; },
          +[](EditState& s) { s.lift_pending = true; }, +[](EditState& s) { s.move_block_held = true; }}) {
        // A fresh copy per case keeps the conditions apart, so a refusal can come from just the
        // one that was arranged.
        EditorState copy = state;
        arrange(copy);
        messages.clear();
        EXPECT_FALSE(ed_flip_track_button(copy, 1));
        EXPECT_TRUE(copy.record_enable[1]);
        EXPECT_EQ(messages,
                  std::vector<std::string>{"Cannot Switch Modes / Record Event or Lift in Progress"});
    }
}

// The open record ties source 100 to record 40. Source 130 is 30 frames on, giving 70, and a limit
// of 60 cuts that to 60. Source 10 would give -50 and is held at 0. The other way, cursor 45 is 5
// frames on, giving 105.
TEST_F(TrackKeys, FollowStepsKeepSourceAndCursorInStepOnlyWhenAsked) {
    state.record_open[2] = true;
    state.record_source_in[2] = 100;
    state.record_record_in[2] = 40;
    state.source_position = 130;
    state.record_cursor = 45;
    EXPECT_EQ(ed_record_time_following_source(state, 1000), std::nullopt);
    state.follow_source = true;
    EXPECT_EQ(ed_record_time_following_source(state, 1000), 70);
    EXPECT_EQ(ed_record_time_following_source(state, 60), 60);
    state.source_position = 10;
    EXPECT_EQ(ed_record_time_following_source(state, 1000), 0);
    EXPECT_EQ(ed_source_position_following_record(state), 105);
    // Following stays switched on here, so the empty result comes from having no open record.
    state.record_open = {};
    EXPECT_EQ(ed_source_position_following_record(state), std::nullopt);
}

}  // namespace
}  // namespace kestrel
