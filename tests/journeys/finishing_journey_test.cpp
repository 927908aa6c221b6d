// Finishing driven from the main menu: an EDL of captured reels traced back to its tapes and written as the
// list of an edit controller.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

TEST(FinishingJourney, OnLineDiskWritesATracedListToTheFloppy) {
    Journey journey;
    make_test_job();
    // Reel 5 was captured from tape 12 at 01:00:00:00; EDL 4 plays 90 frames of it from frame 30.
    const EdlEvent captured = edl_cut_event(kVideoTrack, 12, 108000, 0, 300);
    ASSERT_TRUE(edl_db_write_all(edl_table_name(5), {&captured, 1}));
    ASSERT_TRUE(edl_desttape_set(5, kNonDropTape));
    const EdlEvent edited = edl_cut_event(kVideoTrack, 5, 30, 0, 90);
    ASSERT_TRUE(edl_db_write_all(edl_table_name(4), {&edited, 1}));
    ASSERT_TRUE(edl_desttape_set(4, kEditedTape));
    ASSERT_TRUE(journey.start("ks1"));
    ASSERT_TRUE(journey.run_file("finishing-online.txt"));

    const std::string list = read_host_file(journey.studio() / "floppy-a" / "lst004.edl");
    EXPECT_TRUE(list.starts_with("TITLE: KESTREL EDL 004\r\nFCM: NON-DROP FRAME\r\n")) << list;
    EXPECT_NE(list.find("\r\n001  012  V     C        01:00:01:00 01:00:04:00 00:00:00:00 00:00:03:00\r\n"),
              std::string::npos)
        << list;
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
