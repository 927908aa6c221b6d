// Tracing driven from the main menu: an EDL traced back to drop-frame tape, cleaned, and traced forward
// again.
#include <gtest/gtest.h>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

constexpr int kRate = 30;
constexpr TimeCode kBeforeMinuteOne = 1770;  // 00:00:59;00

// Reel 5 holds 300 frames of tape 12 from 00:00:59;00; EDL 3 plays 200 of them from frame 20, across the
// minute at which the tape skips two labels.
void make_drop_frame_reel_edl() {
    EdlEvent captured = edl_cut_event(kVideoTrack, 12, kBeforeMinuteOne, 0, 300);
    captured.play_out = tc_add_frames(kBeforeMinuteOne, 300, kRate);
    captured.drop_frame = true;
    ASSERT_TRUE(edl_db_write_all(edl_table_name(5), {&captured, 1}));
    ASSERT_TRUE(edl_desttape_set(5, kDropFrameTape));
    const EdlEvent edited = edl_cut_event(kVideoTrack, 5, 20, 0, 200);
    ASSERT_TRUE(edl_db_write_all(edl_table_name(3), {&edited, 1}));
    ASSERT_TRUE(edl_desttape_set(3, kEditedTape));
}

TEST(TracingJourney, ADropFrameTraceCleanedAndTracedBackIsTheSameEdit) {
    Journey journey;
    make_test_job();
    make_drop_frame_reel_edl();
    ASSERT_TRUE(journey.start("ks1"));
    ASSERT_TRUE(journey.run_file("tracing-round-trip.txt"));

    EXPECT_EQ(menu_desttape_flag(4), kDropFrameTape);
    const std::vector<EdlEvent> on_tape =
        edl_db_read_all(edl_table_name(4)).value_or(std::vector<EdlEvent>{});
    ASSERT_EQ(on_tape.size(), 1u);
    EXPECT_EQ(on_tape[0].roll, 12);
    EXPECT_EQ(on_tape[0].play_in, kBeforeMinuteOne + 20);
    EXPECT_EQ(on_tape[0].play_out, tc_add_frames(kBeforeMinuteOne + 20, 200, kRate));
    EXPECT_EQ(on_tape[0].record_out, 200);

    const std::vector<EdlEvent> back = edl_db_read_all(edl_table_name(7)).value_or(std::vector<EdlEvent>{});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].roll, 5);
    EXPECT_EQ(back[0].play_in, 20);
    EXPECT_EQ(back[0].play_out, 220);
    EXPECT_EQ(back[0].record_out, 200);
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
