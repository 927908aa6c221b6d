// Copying a scene log to another job, in place of its log or after it.
#include <gtest/gtest.h>

#include "job/job_files.h"
#include "job/scene_table.h"
#include "mainmenu/utilities/scene_log_copy.h"
#include "platform/dos/directory.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Makes two jobs with one logged take each, copies the log of the current job to the other, and
// reads the result back through the index. SetUp visits C:\HERE last, which makes it the source of
// each copy. other_rolls has to step into the target, because a log is opened in the current
// directory, and must step back or the next copy would start from the wrong job.
struct SceneLogs : testing::Test {
    TestWorkstation workstation;
    void SetUp() override {
        for (const char* job : {"C:\\OTHER", "C:\\HERE"}) {
            ASSERT_TRUE(dos_make_dir(job));
            ASSERT_TRUE(dos_change_dir(job));
            ASSERT_TRUE(job_create_files());
            log_take(job[3] == 'H' ? 5 : 9);
        }
    }
    static void log_take(int roll) {
        std::optional<Table> scenes = log_open_scene_table();
        ASSERT_TRUE(scenes);
        ASSERT_TRUE(log_write_scene(*scenes, {.roll = roll, .scene = roll, .take = "1", .play_in = 30}));
        ASSERT_TRUE(scenes->close());
    }
    // The reels of the other job's takes, in index order.
    static std::vector<int> other_rolls() {
        // These checks are EXPECT because ASSERT returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(dos_change_dir("C:\\OTHER"));
        std::vector<int> rolls;
        std::optional<Table> scenes = log_open_scene_table();
        EXPECT_TRUE(scenes && scenes->has_index());
        for (scenes->top(); !scenes->at_end(); scenes->skip()) rolls.push_back(log_read_scene(*scenes).roll);
        EXPECT_TRUE(dos_change_dir("C:\\HERE"));
        return rolls;
    }
};

TEST_F(SceneLogs, AppendingKeepsTheTargetsTakesAndOverwritingReplacesThem) {
    ASSERT_TRUE(util_copy_scene_log_to("OTHER", SceneLogCopy::Append));
    // The copied 5 comes before the 9 that was there first, so the new take must have been entered
    // in the index too.
    EXPECT_EQ(other_rolls(), (std::vector<int>{5, 9}));
    // The target already holds a 5 from the append, so a single 5 afterwards shows that the old
    // log was replaced.
    ASSERT_TRUE(util_copy_scene_log_to("OTHER", SceneLogCopy::Overwrite));
    EXPECT_EQ(other_rolls(), (std::vector<int>{5}));
}

TEST_F(SceneLogs, ALogIsNotCopiedOntoItselfOrIntoNoJob) {
    EXPECT_FALSE(util_copy_scene_log_to("HERE", SceneLogCopy::Append));
    EXPECT_FALSE(util_copy_scene_log_to("NOWHERE", SceneLogCopy::Overwrite));
}

}  // namespace
}  // namespace kestrel
