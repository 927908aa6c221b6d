// The editor driven by keys and mouse alone, on a job with two reels.
#include <gtest/gtest.h>

#include "base/text.h"
#include "driver/screenshot.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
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

TEST_F(EditorJourney, SavesQuitsAndLoadsAgain) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run_file("editor-save.txt"));
    // The editor has handed over to the main menu, leaving its buttons in the settings.
    EXPECT_TRUE(dos_file_exists("REEL005.DBF"));
    const std::string settings_text = dos_read_text("KSC.CFG").value_or("");
    const std::vector<std::string_view> settings = split_lines(settings_text);
    ASSERT_EQ(settings.size(), 25u);
    EXPECT_EQ(settings[7], "1");  // the video button
    EXPECT_EQ(settings[8], "1");  // audio 1
    journey.restart();
    ASSERT_TRUE(dos_change_dir("\\JOB"));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    const testing::AssertionResult loaded = journey.run_file("editor-load.txt");
    keep_picture("editor-failed.png");
    ASSERT_TRUE(loaded);
}

// Killed at the end of editor-record, or while a third record event is open.
TEST_F(EditorJourney, RecoverBringsBackTheLastCompletedEditAfterACrash) {
    const struct {
        const char* after_record;
        const char* length;
    } cases[] = {{"", "00:00:02:10"}, {"key R\nkey k\nsee \"Event in Progress\"\n", "00:00:02:10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after_record);
        ASSERT_TRUE(journey.run_file("editor-record.txt"));
        ASSERT_TRUE(journey.run(std::string(c.after_record) + "kill\n"));
        journey.restart();
        ASSERT_TRUE(dos_change_dir("\\JOB"));
        ASSERT_TRUE(journey.start("kinload 1 ks3"));
        ASSERT_TRUE(journey.run_file("editor-recover.txt"));
        ASSERT_TRUE(journey.run(format_text("see \"EDL RT Len:   %s\"\nkey Esc\n", c.length)));
        ASSERT_TRUE(
            journey.run("key F\nkey N\nsee \"Create New EDL\"\nclick \"Okay\"\ngone \"EDL 000 New *\"\n"));
    }
}

}  // namespace
}  // namespace kestrel
