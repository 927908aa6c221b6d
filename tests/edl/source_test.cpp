// From the frames of a captured reel back to its tape, and to the logged take.
#include <gtest/gtest.h>

#include "edl/edl_fixture.h"
#include "edl/source/event_scene.h"
#include "edl/source/reel_cache.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"

namespace kestrel {
namespace {

// Tests the way back from a frame of a captured reel to the tape it came from, and to the take
// logged for it. The reel tests write one-event tables with capture() and read them through a
// ReelEdlCache; the scene test fills a scene table and searches it by roll and tape position.
// capture() replaces the reel's whole table, so calling it again changes what a later read finds.
struct Sources : EdlTest {
    // A reel captured from one stretch of its tape.
    static void capture(int reel, TimeCode tape_in, int32_t frames) {
        const EdlEvent event = edl_cut_event(kVideoTrack, 1, tape_in, 0, frames);
        ASSERT_TRUE(edl_db_write_all(edl_table_name(reel), {&event, 1}));
    }
};

TEST_F(Sources, TheCacheKeepsTheFourReelsUsedLast) {
    for (int reel = 1; reel <= 5; ++reel) capture(reel, 1000 * reel, 50);
    ReelEdlCache cache;
    // After 1, 2, 3 and 4 the cache is full. Asking for 1 again leaves 2 as the oldest, so 5 takes
    // the place of 2 and not of 1.
    for (int reel : {1, 2, 3, 4, 1, 5}) EXPECT_EQ(edl_reel_cache_lookup(cache, reel).reel, reel);

    // What is cached is not read again, so changed tables show only for reels that had to be read.
    for (int reel = 1; reel <= 5; ++reel) capture(reel, 7, 50);
    EXPECT_EQ(edl_reel_cache_lookup(cache, 1).events.front().play_in, 1000);
    EXPECT_EQ(edl_reel_cache_lookup(cache, 5).events.front().play_in, 5000);
    EXPECT_EQ(edl_reel_cache_lookup(cache, 2).events.front().play_in, 7);  // it was the oldest

    // No table was written for these numbers: the lookup gives an empty reel and no message.
    for (int reel : {0, kBlackRoll, 77}) EXPECT_TRUE(edl_reel_cache_lookup(cache, reel).events.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Sources, ADropFrameReelIsTracedInPiecesThatEndWithEachMinute) {
    capture(3, 1770, 90);  // from 00:00:59;00
    ASSERT_TRUE(edl_desttape_set(3, kDropFrameTape));
    ReelEdlCache cache;
    const ReelEdl& reel = edl_reel_cache_lookup(cache, 3);
    EXPECT_TRUE(reel.drop_frame);
    // A stretch holds the reel position where it ends and the amount to add to a position to get
    // its label: 29 + 1770 = 1799, then 30 + 1772 = 1802, since drop-frame counting skips 1800 and
    // 1801.
    EXPECT_EQ(edl_reel_trace_positions(reel, kNtscRate),
              (std::vector<TapeStretch>{{30, 1770}, {90, 1772}}));  // the second begins at 00:01:00;02
    EXPECT_EQ(edl_reel_trace_positions(reel, kPalRate), (std::vector<TapeStretch>{{90, 1770}}));

    const EdlEvent& event = reel.events.front();
    EXPECT_EQ(edl_tape_label_at(event, 30, true, kNtscRate), 1802);
    EXPECT_EQ(edl_reel_position_of(event, 1802, true, kNtscRate), 30);
    EXPECT_EQ(edl_reel_position_of(event, 1801, true, kNtscRate), 30);  // a dropped label: the next frame
    // 1862 - 1772 = 90, one past the last frame, 89.
    EXPECT_EQ(edl_reel_position_of(event, 1862, true, kNtscRate), std::nullopt);
}

TEST_F(Sources, AnEventsSceneIsTheTakeThatCoversItsSource) {
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes && scenes->has_index());
    // Roll 4 covers each position asked for below, so a search that ignored the roll could find
    // scene 1.
    const SceneRecord takes[] = {{.roll = 4, .scene = 1, .play_in = 0, .play_out = 500},
                                 {.roll = 5,
                                  .prefix = "A",
                                  .scene = 12,
                                  .take = "3",
                                  .description = "Harbour",
                                  .camera_angle = "B",
                                  .play_in = 100,
                                  .play_out = 300},
                                 {.roll = 5, .scene = 13, .play_in = 400, .play_out = 450}};
    for (const SceneRecord& take : takes) ASSERT_GT(log_write_scene(*scenes, take), 0);

    // Both ends of a take belong to it: 100 and 300 give scene 12 and 450 gives 13, while 451
    // gives nothing.
    const struct {
        TimeCode position;
        std::optional<int> scene;
    } cases[] = {{50, std::nullopt},  {100, 12}, {300, 12},
                 {350, std::nullopt}, {450, 13}, {451, std::nullopt}};
    for (const auto& c : cases) {
        const std::optional<SceneRecord> found = edl_find_scene_of_event(*scenes, c.position, 5);
        EXPECT_EQ(found ? std::optional(found->scene) : std::nullopt, c.scene) << c.position;
    }
    const std::optional<SceneRecord> found = edl_find_scene_of_event(*scenes, 200, 5);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::tie(found->description, found->take, found->camera_angle),
              std::tuple("Harbour", "3", "B"));
    // The label joins prefix, scene and camera angle; the take, 3, is not in it.
    EXPECT_EQ(log_scene_label(*found), "A12B");
}

}  // namespace
}  // namespace kestrel
