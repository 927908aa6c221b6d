// The editor's entries and titles as an editor meets them: the time-code entry, the save dialog, and the
// titles kept in the job's label table.
#include <gtest/gtest.h>

#include "platform/graphics/input.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

struct EditorWalk : testing::Test {
    Journey journey;

    void SetUp() override { make_test_job(); }
    void start() { ASSERT_TRUE(journey.start("kinload 1 ks3")); }
};

// Enter after the digits leaves them for "  Enter  ", with the pointer just inside the button's top left
// corner; the number entry has the same button.
TEST_F(EditorWalk, TheTimeCodeEntryLeavesItsDigitsForTheButton) {
    start();
    ASSERT_TRUE(
        journey.run("see \"EDL 000 New\"\nkey C\nkey T\nsee \"Cue to Timecode\"\ntype 123\nkey Enter\n"
                    "see \"00:00:01:23\"\nwait idle\n"));
    EXPECT_EQ(gfx_pointer_position(), (Point{402, 216}));
    // The blanks on each side of the word belong to the button: a press on them confirms.
    EXPECT_TRUE(
        journey.run("key Esc\ngone \"Cue to Timecode\"\nkey C\nkey E\nsee \"Cue to Event\"\n"
                    "click 366 213\ngone \"Cue to Event\"\n"));
}

// The save dialog offers the current EDL's title, whatever its number, so that saving it again keeps it.
TEST_F(EditorWalk, SavingAgainOffersTheTitleItWasSavedUnder) {
    start();
    ASSERT_TRUE(
        journey.run("see \"EDL 000 New\"\nkey F\nkey S\nsee \"EDL Number:\"\nkey Tab\ntype Harbour\n"
                    "key Enter\ngone \"EDL Number:\"\nwait idle\n"));
    EXPECT_TRUE(
        journey.run("key F\nkey S\nsee \"EDL Number:\"\nsee \"Harbour\"\nkey Enter\n"
                    "gone \"EDL Number:\"\nwait idle\nkey F\nkey S\nsee \"Harbour\"\nkey Esc\n"));
}

}  // namespace
}  // namespace kestrel
