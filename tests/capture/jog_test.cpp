// The events with which capture jogs through a record file.
#include <gtest/gtest.h>

#include "capture/jog.h"
#include "media/catalog.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Builds small record files with make_test_reel and checks the plan that cap_jog_plan returns for
// a file number and a wished start frame. The constructor makes the job first, so a test has only
// to add its reels, or none, before it asks. The checks go by stream number: event 0 is the
// picture, 1 and 2 are the sound.
class JogTest : public testing::Test {
protected:
    JogTest() { make_test_job(); }
    TestWorkstation workstation_{SupportFiles::Installed};
};

TEST_F(JogTest, AWholeFilePlaysFromTheTruncationPoint) {
    make_test_reel({.number = 3, .frames = 40, .sound = TestSound::Stereo});
    const JogPlan plan = cap_jog_plan(3, 12);
    ASSERT_EQ(plan.result, 0);
    EXPECT_EQ(plan.end, 40u);
    EXPECT_EQ(plan.start, 12u);
    for (std::size_t stream = 0; stream < 3; ++stream) EXPECT_EQ(plan.events[stream].kind, PlayKind::Normal);
    // Each plays its file from the first frame's bytes to the end of the last.
    const CatalogFileEntry& right = rtv_file_entry(kRightAudioFileBase + 3);
    EXPECT_EQ(plan.events[2].file, kRightAudioFileBase + 3);
    EXPECT_EQ(plan.events[2].first_position, right.first_frame_position);
    EXPECT_EQ(plan.events[2].end_position, right.end_position);
    // The two sound streams stay apart: event 1 is silent on the right and event 2 on the left.
    EXPECT_EQ(plan.events[1].right_level, 0);
    EXPECT_EQ(plan.events[2].left_level, 0);
    EXPECT_EQ(plan.events[7].kind, PlayKind::Black);
    // A start outside the file is brought back to its nearest frame. The 40 frames count from 0,
    // so 400 gives 39 and -3 gives 0.
    EXPECT_EQ(cap_jog_plan(3, 400).start, 39u);
    EXPECT_EQ(cap_jog_plan(3, -3).start, 0u);
}

TEST_F(JogTest, SoundAloneJogsWithAnAudioOnlyPicture) {
    make_test_reel({.number = 4, .frames = 30, .has_video = false, .sound = TestSound::Mono});
    const JogPlan plan = cap_jog_plan(4, 0);
    ASSERT_EQ(plan.result, 0);
    EXPECT_EQ(plan.events[0].kind, PlayKind::AudioOnly);
    EXPECT_EQ(plan.events[0].file, 4);  // its caption names the file
    EXPECT_EQ(plan.end, 30u);
    EXPECT_EQ(plan.events[0].record_out, 30u);
    EXPECT_EQ(plan.events[1].kind, PlayKind::Normal);
}

TEST_F(JogTest, SoundOfAnotherLengthIsNotPlayed) {
    make_test_reel({.number = 5, .frames = 60, .sound = TestSound::None});
    // This second reel has the same number and no picture, so it puts 59 frames of sound beside
    // the 60 frames of picture. One frame of difference is enough for the sound event to become
    // black over the whole 60.
    make_test_reel({.number = 5, .frames = 59, .has_video = false, .sound = TestSound::Mono});
    const JogPlan plan = cap_jog_plan(5, 0);
    EXPECT_EQ(plan.events[1].kind, PlayKind::Black);
    EXPECT_EQ(plan.events[1].record_out, 60u);
    EXPECT_EQ(plan.end, 60u);
}

TEST_F(JogTest, AFileWithoutStreamsCannotBeJogged) {
    EXPECT_EQ(cap_jog_plan(6, 0).result, kJogNoFrames);
}

}  // namespace
}  // namespace kestrel
