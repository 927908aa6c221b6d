// The overlay still under the record cursor, laid on the record picture outside a play.
#include <gtest/gtest.h>

#include "editor/overlay/stills.h"
#include "editor/playback/playback.h"
#include "editor/state.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/engine.h"
#include "platform/board/memory.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

class OverlayAtCursor : public testing::Test {
protected:
    // The still is written into the job, so the job has to be made first. The editor state is a
    // global shared with other tests, so it is replaced before the events are laid.
    void SetUp() override {
        make_test_job();
        make_test_still(3, marked_picture({7, 3}));
        ASSERT_TRUE(rtv_startup({.input = {}}));
        ed_state() = EditorState{};
        // The three events follow one another without a gap from 0 to 130, and their holds equal
        // their lengths: 40, 60 and 30 frames.
        ed_state().overlays.events = {
            {.record_in = 0, .record_out = 40, .still = kNoStill, .hold = 40},
            {.record_in = 40, .record_out = 100, .still = 3, .hold = 60},
            {.record_in = 100, .record_out = 130, .still = 4, .hold = 30},  // no such still
        };
    }
    // The still cache is emptied while the engine is still running, and the global state is reset
    // so that no overlay events reach the next test.
    void TearDown() override {
        ed_still_cache_reset();
        ed_state() = EditorState{};
        rtv_shutdown();
    }

    // Whether the record picture of the shown buffer is still all the black that it was painted.
    static bool record_picture_black() {
        // Drawing is queued, so board memory may be read only after the command list has run.
        dvi_cmdlist_wait();
        const Point corner = ed_picture_corner(ed_record_display());
        // The corner's own sample is the reference, which spares the test from knowing what value
        // black takes on the board.
        const uint8_t black = board_memory(dvi_buffer_at(dvi_current_buffer(), corner.x, corner.y).y, 1)[0];
        // Sampling every eighth pixel of 256 by 240 reads 32 by 30 points, 960 in all.
        for (int y = 0; y < 240; y += 8) {
            for (int x = 0; x < 256; x += 8) {
                const BoardPicture at = dvi_buffer_at(dvi_current_buffer(), corner.x + x, corner.y + y);
                if (board_memory(at.y, 1)[0] != black) return false;
            }
        }
        return true;
    }

    static void show_at(TimeCode cursor) {
        // Painting first removes what an earlier call laid down; otherwise still 3 would remain
        // and spoil the cases that expect black.
        dvi_fill_rect_rgb(dvi_current_buffer(), 0, 0, 512, 480, {0, 0, 0});
        dvi_cmdlist_wait();
        ed_state().record_cursor = cursor;
        ed_overlay_show_at_cursor();
    }

    TestWorkstation workstation_{SupportFiles::Installed};
};

// Cursor 50 falls in the event from 40 to 100. It goes first to show that the check can tell a
// picture from black, without which the three black cases would prove little.
TEST_F(OverlayAtCursor, OnlyAPresentStillIsLaidOnTheRecordPicture) {
    show_at(50);
    EXPECT_FALSE(record_picture_black()) << "still 3";
    const struct {
        TimeCode cursor;
        const char* why;
    } nothing[] = {
        {10, "black on the overlay track"}, {110, "a still that is not there"}, {200, "past the end"}};
    for (const auto& c : nothing) {
        show_at(c.cursor);
        EXPECT_TRUE(record_picture_black()) << c.why;
    }
}

}  // namespace
}  // namespace kestrel
