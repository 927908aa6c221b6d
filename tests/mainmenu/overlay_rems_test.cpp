/*
 * Checks the remark lines that an online list carries for its overlays: next_start tells where the
 * next still begins, and next_line gives its text and moves on to the one after. Overlays come
 * from take directly or from a reel's file through load.
 */
#include "mainmenu/online/overlay_rems.h"

#include <gtest/gtest.h>

#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr TimeCode kNoMore = 0x7FFFFFFF;
constexpr TimeCode kHour = 108000;

OverlayEvent overlay(int still, TimeCode in, int travel_in, int hold, int travel_out) {
    return {.record_in = in,
            .record_out = in + travel_in + hold + travel_out,
            .still = still,
            .in_travel = travel_in,
            .hold = hold,
            .out_travel = travel_out};
}

TEST(OverlayRemLines, NameEachStillWithItsPlaceAndLengthAndSkipBlack) {
    OverlayRemLines lines(kNoMore, kHour);
    lines.take({overlay(kNoStill, 0, 0, 300, 0), overlay(4, 300, 10, 40, 10),
                overlay(kNoStill, 360, 0, 40, 0), overlay(7, 400, 0, 30, 0)});
    EXPECT_EQ(lines.next_start(), 300);
    // The still starts 300 frames after the hour, hence 01:00:10:00, and its length is 10 + 40 +
    // 10 = 60 frames, travel included.
    EXPECT_EQ(lines.next_line(30), "REM OVLY# 4:                      in: 01:00:10:00 len: 00:00:02:00");
    EXPECT_EQ(lines.next_start(), 400);
    ASSERT_TRUE(lines.next_line(30));
    EXPECT_EQ(lines.next_start(), kNoMore);
    EXPECT_FALSE(lines.next_line(30));
}

TEST(OverlayRemLines, AListOfBlackOrNoListGivesNoLine) {
    TestWorkstation workstation;
    OverlayRemLines lines(kNoMore, kHour);
    lines.take({overlay(kNoStill, 0, 0, 300, 0)});
    EXPECT_EQ(lines.next_start(), kNoMore);
    EXPECT_FALSE(lines.load(12));
    EXPECT_EQ(lines.next_start(), kNoMore);
    // A file that exists but does not parse must fail like a missing one and leave no line behind.
    ASSERT_TRUE(dos_write_text("REEL012.OVL", "this is no overlay list\n"));
    EXPECT_FALSE(lines.load(12));
    EXPECT_FALSE(lines.next_line(30));
}

}  // namespace
}  // namespace kestrel
