// The capture program's dialogs and run screens, walked as a user works them.
#include <gtest/gtest.h>

#include "journeys/capture-journey.h"
#include "platform/dos/file.h"
#include "platform/graphics/screen.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// The take form's cursor marks its character without hiding it.
TEST(CaptureWalkJourney, TheCharacterUnderTheTakeFormsCursorStaysReadable) {
    Journey journey;
    ASSERT_TRUE(open_paused_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        key Tab
        type Beach
        key Home
        see "Beach"
        key Esc
        see "Capture Control"
    )"));
}

// Select Drive answers with its one button, Okay; Esc keeps the drive with the most room.
TEST(CaptureWalkJourney, SelectDriveHasOnlyOkay) {
    Journey journey;
    ASSERT_TRUE(open_capture(journey));
    ASSERT_TRUE(journey.run(R"X(
        key D
        see "Select New Drive(s)"
        key V
        see "Select Drive"
        see "Okay"
    )X"));
    EXPECT_FALSE(journey.driver().find("Cancel"));
    ASSERT_TRUE(journey.run(R"X(
        key Esc
        gone "Select Drive"
        key Esc
        gone "Select New Drive(s)"
    )X"));
}

// The run's status stands out in red, the colour of recording and warnings.
TEST(CaptureWalkJourney, TheRunsStatusIsRed) {
    constexpr std::uint8_t kRed = 12;
    Journey journey;
    ASSERT_TRUE(open_paused_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        key F2
        see "Recording"
    )"));
    const std::optional<Rect> status = journey.driver().find("Recording");
    ASSERT_TRUE(status);
    int red = 0;
    for (int y = status->top; y <= status->bottom; ++y) {
        for (int x = status->left; x <= status->right; ++x)
            red += gfx_screen_pixels()[y * kScreenWidth + x] == kRed ? 1 : 0;
    }
    EXPECT_GT(red, 0);
    ASSERT_TRUE(journey.run("key Esc\nsee \"Capture Control\"\n"));
}

// The drives panel stays up through a click outside it, until Esc.
TEST(CaptureWalkJourney, TheDrivesPanelStaysUntilEsc) {
    Journey journey;
    ASSERT_TRUE(open_capture(journey));
    ASSERT_TRUE(journey.run(R"X(
        key D
        see "Select New Drive(s)"
        click 600 450
        wait 10
    )X"));
    EXPECT_TRUE(journey.driver().find("Select New Drive(s)"));
    ASSERT_TRUE(journey.run(R"X(
        key Esc
        gone "Select New Drive(s)"
        see "Capture Control"
    )X"));
}

// A preset file of that name is not written over unasked, even one that does not read as a preset.
TEST(CaptureWalkJourney, SaveAsAsksBeforeOverwritingAnyFileOfThatName) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(dos_write_text("NOTES.DZC", "kept\n"));
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run(R"(
        see "Capture Control"
        key Z
        see "Digitizer Controls"
        key N
        type notes
        key Enter
        key S
        wait 20
    )"));
    EXPECT_TRUE(journey.driver().find("Preset Exists.  Overwrite?"));
    ASSERT_TRUE(journey.run("key N\nwait 10\nkey Esc\ngone \"Digitizer Controls\"\n"));
    journey.restart();
    EXPECT_EQ(dos_read_text("C:\\JOB\\NOTES.DZC"), "kept\n");
}

// A number typed into a compression field is shown as it is kept, within the field's limits.
TEST(CaptureWalkJourney, ACompressionFieldShowsTheValueItKeeps) {
    Journey journey;
    ASSERT_TRUE(open_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        key G
        see "Video Compression Parameters"
        click 508 188
        type 200
        key Enter
        wait 10
    )"));
    EXPECT_TRUE(journey.driver().find("120"));
    EXPECT_FALSE(journey.driver().find("200"));
    ASSERT_TRUE(journey.run("key C\ngone \"Video Compression Parameters\"\n"));
}

}  // namespace
}  // namespace kestrel
