// The scene logger as a user works it: lazy log, the edits of the Edit menu, find and quit.
#include <gtest/gtest.h>

#include "job/scene_table.h"
#include "platform/dos/directory.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// Reel, in-point, out-point and take of every take in index order, '*' before a deleted one.
std::string scene_log() {
    if (!dos_change_dir("C:\\JOB")) return "no job";
    std::optional<Table> scenes = log_open_scene_table();
    if (!scenes) return "no table";
    std::string text;
    for (bool more = scenes->top(); more && !scenes->at_end(); more = scenes->skip(1)) {
        const SceneRecord take = log_read_scene(*scenes);
        text += (take.deleted ? "*" : "") + std::to_string(take.roll) + ":" + std::to_string(take.play_in) +
                "-" + std::to_string(take.play_out) + "/" + take.take + "/" + take.description + " ";
    }
    return text;
}

TEST(LoggerJourney, LazyLogThenEditTheTakes) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    journey.restart();
    // The joined take's neighbour went when the table was packed on the way out.
    EXPECT_EQ(scene_log(), "1:0-30/1/Harbour 1:30-89/2/Scene 7 Take 2 ");
}

}  // namespace
}  // namespace kestrel
