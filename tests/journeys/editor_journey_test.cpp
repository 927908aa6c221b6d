// The editor driven by keys and mouse alone, on a job with two reels.
#include <gtest/gtest.h>

#include "driver/screenshot.h"
#include "platform/machine/settings.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

struct EditorJourney : testing::Test {
    Journey journey;

    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = 300});
        make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
        ASSERT_TRUE(journey.start("kinload 1 ks3"));
    }

    // Both monitors, beside the build's other pictures, to be looked at.
    static void keep_picture(std::string_view name) {
        save_screenshot((std::filesystem::path(machine_share_path()) / ".." / name).lexically_normal());
    }
};

TEST_F(EditorJourney, RecordsAndInserts) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    keep_picture("editor-record.png");
}

TEST_F(EditorJourney, OverwritesLiftsMovesCopiesFlipsTrimsAndUndoes) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    const testing::AssertionResult edited = journey.run_file("editor-edit.txt");
    keep_picture("editor-failed.png");
    ASSERT_TRUE(edited);
    keep_picture("editor-edit.png");
}

}  // namespace
}  // namespace kestrel
