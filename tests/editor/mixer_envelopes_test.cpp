// The volume envelopes drawn over the time line's audio rows: a step where a point holds, a slope where it
// ramps, and nothing where no envelope runs.
#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "editor/mixer/mixer.h"
#include "editor/state.h"
#include "platform/graphics/screen.h"

namespace kestrel {
namespace {

struct MixerEnvelopes : EditorFixture {
    TimelineGeometry geometry = ed_timeline_geometry(2, false);
    TimelineWindow window;  // one frame a pixel

    void SetUp() override {
        EditorFixture::SetUp();
        gfx_set_display_mode(DisplayMode::Graphics);
        state.edl.audio_track_count = 2;
        lay(1, {{1, 0, 200}});
    }
    // Whether the level line of track 1 passes within a pixel of the level at record time t.
    bool line_near(TimeCode time, int level) const {
        const UiRect strip = geometry.strip();
        const int base = strip.top + geometry.row_top(1) + geometry.row_height;
        const int x = strip.left + kStripMargin + window.column(time);
        const int y = base - level * geometry.row_height / 100;
        const auto pixels = gfx_screen_pixels();
        for (int dy = -1; dy <= 1; ++dy) {
            if (pixels[(y + dy) * kScreenWidth + x] != 0) return true;
        }
        return false;
    }
};

TEST_F(MixerEnvelopes, HoldThenRampThenHold) {
    ed_mix_insert_point(state.mix[1], {.position = 50, .level = 30, .fade = true}, false);
    ed_mix_insert_point(state.mix[1], {.position = 150, .level = 90}, true);
    ed_mix_draw_timeline(geometry, window);
    EXPECT_TRUE(line_near(20, kUnityLevel));
    EXPECT_TRUE(line_near(60, 36));
    EXPECT_TRUE(line_near(100, 60));
    EXPECT_FALSE(line_near(100, kUnityLevel));
    EXPECT_TRUE(line_near(180, 90));
    EXPECT_FALSE(line_near(180, 60));
    // Past the end of the EDL nothing is drawn.
    EXPECT_FALSE(line_near(220, 90));
}

}  // namespace
}  // namespace kestrel
