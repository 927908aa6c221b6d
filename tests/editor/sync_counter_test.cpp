// The sync counters: which tracks they count, what they measure, and the previews of edits under way.
#include "editor/sync/sync_counter.h"

#include "edit_fixture.h"

namespace kestrel {
namespace {

using SyncCounter = EditorFixture;

TEST_F(SyncCounter, CountsTheFirstTwoAudioButtonsFilledUpFromTrackOne) {
    EXPECT_EQ(ed_sync_tracks(state), (std::array{1, 2}));
    state.record_enable[4] = true;
    EXPECT_EQ(ed_sync_tracks(state), (std::array{4, 5}));
    state.record_enable[2] = true;
    EXPECT_EQ(ed_sync_tracks(state), (std::array{2, 4}));
    state.record_enable = {};
    state.record_enable[6] = true;
    EXPECT_EQ(ed_sync_tracks(state), (std::array{6, 0}));
    EXPECT_EQ(ed_sync_offset(state, 0), 0);
}

TEST_F(SyncCounter, TextShowsTheShortestForm) {
    const struct {
        int32_t offset;
        int rate;
        const char* text;
    } cases[] = {{12, 30, "Sync 1: 0:12"},
                 {-12, 30, "Sync 1: -0:12"},
                 {-(3600 * 25 + 2 * 25 + 3), 25, "Sync 1: -1:00:02:03"},
                 {61 * 30 + 1, 30, "Sync 1: 1:01:01"},
                 {0, 30, ""}};
    for (const auto& c : cases) EXPECT_EQ(ed_sync_text(1, c.offset, c.rate), c.text) << c.offset;
}

TEST_F(SyncCounter, TailwiseMeasuresHowMuchLongerTheVideoIs) {
    lay(kVideoTrack, {{5, 0, 100}});
    lay(1, {{5, 0, 88}});
    lay(2, {{5, 0, 100}});
    EXPECT_EQ(ed_sync_offset(state, 1), 12);
    EXPECT_EQ(ed_sync_offset(state, 2), 0);
    EXPECT_EQ(ed_sync_offset(state, 3), 0);  // an empty track shows nothing
}

TEST_F(SyncCounter, EventwiseComparesSourcesOfOneReelUnderTheCursor) {
    state.settings.eventwise_sync_counter = true;
    lay(kVideoTrack, {{5, 100, 50}});
    lay(1, {{5, 110, 50}});
    lay(2, {{6, 100, 50}});
    state.record_cursor = 20;
    EXPECT_EQ(ed_sync_offset(state, 1), -10);
    EXPECT_EQ(ed_sync_offset(state, 2), 0);  // another reel
    state.record_cursor = 60;
    EXPECT_EQ(ed_sync_offset(state, 1), 0);  // past the video
}

TEST_F(SyncCounter, PreviewsTheEditUnderWay) {
    // A lift of 30 frames marked on the video alone leaves audio 1 30 frames longer than the video.
    state.record_enable[kVideoTrack] = true;
    state.lift_pending = true;
    state.lift_mark = 10;
    state.record_cursor = 40;
    EXPECT_EQ(ed_sync_pending_offset(state, 1, 5), -25);
    state.record_enable[1] = true;
    EXPECT_EQ(ed_sync_pending_offset(state, 1, 5), 5);
    state.lift_pending = false;

    // A record event open on audio 1 alone: the track will grow by what has been marked.
    state.record_enable = {};
    state.record_open[1] = true;
    state.record_source_in[1] = 100;
    state.source_position = 130;
    EXPECT_EQ(ed_sync_pending_offset(state, 1, 0), -30);
    state.settings.keep_sync_on_rec = true;  // then every track grows alike
    EXPECT_EQ(ed_sync_pending_offset(state, 1, 0), 0);
    state.record_open = {};

    state.trim_active = true;
    state.trim_total = 7;
    state.record_enable[kVideoTrack] = true;
    EXPECT_EQ(ed_sync_pending_offset(state, 2, 0), 7);
    state.settings.eventwise_sync_counter = true;
    EXPECT_EQ(ed_sync_pending_offset(state, 2, 0), -7);
}

}  // namespace
}  // namespace kestrel
