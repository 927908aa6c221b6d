/*
 * Carries logged takes between source tapes and the reel that an EDL describes, in both
 * directions, and checks what the scene table then holds. A test logs takes, saves the events as
 * EDL 12, runs one direction and reads the table back through its index as one line of text. The
 * number 12 serves twice, as the EDL and as the reel under which its takes are logged. Saving
 * again replaces the events, so one test can run both directions.
 */
#include "prepmenu/autolog/auto_log.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/job_files.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kEdl = 12;

struct AutoLog : testing::Test {
    TestWorkstation workstation;
    std::optional<Table> scenes;

    void SetUp() override {
        ASSERT_TRUE(job_create_files());
        scenes = log_open_scene_table();
        ASSERT_TRUE(scenes && scenes->has_index());
    }

    // Scene 4 and take 2 are the same in all takes, so a test can tell that they were carried
    // along.
    void log(int roll, TimeCode in, TimeCode out, std::string description) {
        ASSERT_NE(log_write_scene(*scenes, {.roll = roll,
                                            .scene = 4,
                                            .take = "2",
                                            .description = description,
                                            .play_in = in,
                                            .play_out = out}),
                  0);
    }

    static void save_edl(std::vector<EdlEvent> events) {
        for (std::size_t i = 0; i < events.size(); ++i) events[i].number = static_cast<int>(i) + 1;
        ASSERT_TRUE(edl_db_write_all(edl_table_name(kEdl), events));
    }

    // "roll:in-out description" of each take, in the order of the index.
    std::string takes() {
        // The index orders by reel number and then by time, so 7 stands before 12. It still lists
        // deleted takes, which are therefore left out here.
        std::string text;
        for (bool more = scenes->top(); more; more = scenes->skip()) {
            const SceneRecord take = log_read_scene(*scenes);
            if (!take.deleted)
                text += format_text("%d:%d-%d %s ", take.roll, take.play_in, take.play_out,
                                    take.description.c_str());
        }
        return text;
    }
};

// The record side is as long as the play side: 100-300 recorded at 1000 ends at 1200.
EdlEvent event(EventMode mode, int roll, TimeCode play_in, TimeCode play_out, TimeCode record_in) {
    return {.roll = roll,
            .mode = mode,
            .channel = mode == EventMode::Audio ? 1 : 0,
            .play_in = play_in,
            .play_out = play_out,
            .record_in = record_in,
            .record_out = record_in + (play_out - play_in)};
}

TEST_F(AutoLog, ForwardCarriesTheTapesTakesToTheRecordTimesOfTheReel) {
    log(7, 0, 150, "first");
    log(7, 200, 400, "second");
    log(kEdl, 0, 5000, "typed by hand");
    // The first event shifts tape 7 by 900 frames and cuts its takes to 100-300: 0-150 becomes
    // 1000-1050 and 200-400 becomes 1100-1200. The audio event and the event without length add
    // nothing, and the take typed under reel 12 is replaced.
    save_edl({event(EventMode::Video, 7, 100, 300, 1000), event(EventMode::Audio, 7, 0, 400, 5000),
              event(EventMode::Video, 7, 50, 50, 2000)});
    ASSERT_EQ(prep_autolog_forward(*scenes, kEdl, false), AutoLogOutcome::Done);
    EXPECT_EQ(takes(), "7:0-150 first 7:200-400 second 12:1000-1050 first 12:1100-1200 second ");
    // The takes keep what was logged of them, and are found by their new place.
    const std::optional<SceneRecord> found = prep_scene_covering(*scenes, kEdl, 1150);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->take, "2");
    EXPECT_EQ(found->scene, 4);
}

TEST_F(AutoLog, ForwardOnADropFrameEdlCountsTheDroppedLabels) {
    // From 00:00:59;20 for 20 frames: the record side crosses into minute 1, where two labels are dropped.
    const TimeCode minute = 1800;
    log(7, minute - 10, minute + 10, "across");
    // The take keeps its 20 frames: ten up to 1799, then labels 1802 to 1811, so it ends at 1812,
    // although event() sets record_out to 1810 by plain addition.
    save_edl({event(EventMode::Video, 7, minute - 10, minute + 10, minute - 10)});
    ASSERT_EQ(prep_autolog_forward(*scenes, kEdl, true), AutoLogOutcome::Done);
    EXPECT_EQ(takes(), format_text("7:%d-%d across 12:%d-%d across ", minute - 10, minute + 10, minute - 10,
                                   minute + 12));
}

TEST_F(AutoLog, ReverseCarriesTheReelsTakesBackToEveryEventsTape) {
    log(kEdl, 0, 500, "wide");
    // The take covers 0-500 of the reel. The first event lies at 100-300 and is covered whole; the
    // second lies at 400-1100, so just its first 100 frames, 10-110 on tape 5, are logged.
    save_edl({event(EventMode::Video, 4, 2000, 2200, 100), event(EventMode::Audio, 5, 10, 710, 400)});
    ASSERT_EQ(prep_autolog_reverse(*scenes, kEdl), AutoLogOutcome::Done);
    EXPECT_EQ(takes(), "4:2000-2200 wide 5:10-110 wide 12:0-500 wide ");
}

// Del marks a take and leaves it in the table until it is packed: the takes after it are logged all the same.
TEST_F(AutoLog, BothDirectionsStepOverTakesMarkedDeleted) {
    const auto log_deleted = [&](int roll, TimeCode in, TimeCode out) {
        log(roll, in, out, "gone");
        // The take just logged is the last record by number, wherever the index puts it.
        ASSERT_TRUE(scenes->go(scenes->record_count()) && scenes->mark_deleted());
    };
    log(kEdl, 0, 100, "one");
    log_deleted(kEdl, 100, 200);
    log_deleted(kEdl, 200, 300);
    log(kEdl, 200, 300, "three");
    log_deleted(kEdl, 300, 400);
    log(kEdl, 400, 500, "five");
    log_deleted(kEdl, 500, 600);
    save_edl({event(EventMode::Video, 4, 1000, 1600, 0)});
    ASSERT_EQ(prep_autolog_reverse(*scenes, kEdl), AutoLogOutcome::Done);
    EXPECT_EQ(takes(),
              "4:1000-1100 one 4:1200-1300 three 4:1400-1500 five 12:0-100 one 12:200-300 three "
              "12:400-500 five ");
    EXPECT_FALSE(prep_scene_covering(*scenes, kEdl, 550)) << "only a deleted take covers it";

    log(7, 0, 50, "a");
    log_deleted(7, 50, 100);
    log(7, 100, 150, "c");
    // Going forward replaces reel 12's takes with those of tape 7; the takes of tape 4 from the
    // reverse run stay.
    save_edl({event(EventMode::Video, 7, 0, 150, 0)});
    ASSERT_EQ(prep_autolog_forward(*scenes, kEdl, false), AutoLogOutcome::Done);
    EXPECT_EQ(takes(),
              "4:1000-1100 one 4:1200-1300 three 4:1400-1500 five 7:0-50 a 7:100-150 c 12:0-50 a "
              "12:100-150 c ");
}

TEST_F(AutoLog, ReverseLogsAStretchOnSeveralTracksOnce) {
    log(kEdl, 0, 500, "wide");
    EdlEvent second_track = event(EventMode::Audio, 4, 2000, 2200, 100);
    second_track.channel = 2;
    // The first two events share tape and record times and give one take. The third plays the same
    // tape times at record 300, which the wide take also covers, and gives a second.
    save_edl({event(EventMode::Both, 4, 2000, 2200, 100), second_track,
              event(EventMode::Audio, 4, 2000, 2200, 300)});
    ASSERT_EQ(prep_autolog_reverse(*scenes, kEdl), AutoLogOutcome::Done);
    EXPECT_EQ(takes(), "4:2000-2200 wide 4:2000-2200 wide 12:0-500 wide ")
        << "the third event lies elsewhere";
}

TEST_F(AutoLog, AMissingEdlChangesNothing) {
    log(kEdl, 0, 500, "kept");
    // Going forward replaces the reel's old takes, so a missing EDL has to be noticed before any
    // of them is dropped.
    EXPECT_EQ(prep_autolog_forward(*scenes, kEdl, false), AutoLogOutcome::EdlNotLoaded);
    EXPECT_EQ(takes(), "12:0-500 kept ");
}

TEST_F(AutoLog, TheSearchesKeepToTheirReel) {
    log(3, 100, 200, "a");
    log(4, 0, 50, "b");
    // An in time belongs to its take and an out time does not: 100-200 covers 100 but neither 99
    // nor 200. The search for the next start treats its bounds alike: a start at the lower one
    // counts, a start at the limit does not.
    EXPECT_FALSE(prep_scene_covering(*scenes, 3, 99));
    EXPECT_TRUE(prep_scene_covering(*scenes, 3, 100));
    EXPECT_FALSE(prep_scene_covering(*scenes, 3, 200));
    EXPECT_EQ(prep_next_scene_start(*scenes, 3, 0, 150), 100);
    EXPECT_EQ(prep_next_scene_start(*scenes, 3, 100, 1000), 100);
    EXPECT_FALSE(prep_next_scene_start(*scenes, 3, 150, 1000)) << "only takes that start later";
    EXPECT_FALSE(prep_next_scene_start(*scenes, 3, 0, 100)) << "starts at the limit";
    EXPECT_FALSE(prep_next_scene_start(*scenes, 3, 200, 1000)) << "the next take is another reel's";
}

}  // namespace
}  // namespace kestrel
