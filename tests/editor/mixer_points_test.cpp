// The point dialog's starting values and what its result does to the mix lists of the enabled tracks.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editor/mixer/point_settings.h"

namespace kestrel {
namespace {

struct MixerPoints : EditorFixture {
    void SetUp() override {
        EditorFixture::SetUp();
        state.edl.audio_track_count = 4;
    }
    void enable(std::initializer_list<int> tracks) {
        state.record_enable.fill(false);
        for (const int track : tracks) state.record_enable[track] = true;
    }
    MixResult apply(MixPointAction action, int level) {
        MixPointSettings settings = ed_mix_point_settings(state, action);
        for (MixStrip& strip : settings.strips) strip.level = level;
        return ed_mix_apply_point(state, action, settings);
    }
    std::vector<std::pair<TimeCode, int>> points(int track) const {
        std::vector<std::pair<TimeCode, int>> shown;
        for (const VolumePoint& point : state.mix[track].points)
            shown.emplace_back(point.position, point.level);
        return shown;
    }
};

// At record time 0 there is the head point already: an insert there gives it the chosen values.
TEST_F(MixerPoints, AnInsertAtTheStartChangesTheHeadPointAndLaterOnesAddPoints) {
    enable({1});
    state.record_cursor = 0;
    ASSERT_EQ(apply(MixPointAction::Insert, 40), MixResult::Done);
    EXPECT_EQ(points(1), (std::vector<std::pair<TimeCode, int>>{{0, 40}, {kMixEndPosition, kUnityLevel}}));
    state.record_cursor = 30;
    ASSERT_EQ(apply(MixPointAction::Insert, 50), MixResult::Done);
    EXPECT_EQ(points(1),
              (std::vector<std::pair<TimeCode, int>>{{0, 40}, {30, 50}, {kMixEndPosition, kUnityLevel}}));
    EXPECT_EQ(points(2),
              (std::vector<std::pair<TimeCode, int>>{{0, kUnityLevel}, {kMixEndPosition, kUnityLevel}}));
}

// Adjusting works on the latest point before the cursor: only the tracks whose point is the latest of all.
TEST_F(MixerPoints, AnAdjustTakesOnlyTheTracksWithTheLatestPoint) {
    ed_mix_insert_point(state.mix[1], {.position = 100, .level = 60}, false);
    ed_mix_insert_point(state.mix[2], {.position = 250, .level = 60, .fade = true}, true);
    ed_mix_insert_point(state.mix[3], {.position = 250, .level = 60}, false);
    enable({1, 2, 3});
    state.record_cursor = 300;
    const MixPointSettings settings = ed_mix_point_settings(state, MixPointAction::Adjust);
    ASSERT_EQ(settings.strips.size(), 4u);
    EXPECT_FALSE(settings.strips[0].enabled);
    EXPECT_TRUE(settings.strips[1].enabled);
    EXPECT_TRUE(settings.strips[2].enabled);
    EXPECT_FALSE(settings.strips[3].enabled);
    ASSERT_EQ(apply(MixPointAction::Adjust, 20), MixResult::Done);
    EXPECT_EQ(points(1)[1], (std::pair<TimeCode, int>{100, 60}));
    EXPECT_EQ(points(2)[1], (std::pair<TimeCode, int>{250, 20}));
    EXPECT_EQ(points(3)[1], (std::pair<TimeCode, int>{250, 20}));
}

// A new point follows the one before it: both ramp flags start from that point's.
TEST_F(MixerPoints, AnInsertAfterARampStartsWithBothFadesOn) {
    ed_mix_insert_point(state.mix[1], {.position = 90, .level = 58, .fade = true}, false);
    enable({1});
    state.record_cursor = 150;
    const MixPointSettings settings = ed_mix_point_settings(state, MixPointAction::Insert);
    EXPECT_TRUE(settings.fade_to);
    EXPECT_TRUE(settings.fade_from);
}

}  // namespace
}  // namespace kestrel
