// The README's walk, word for word as a new user types it.
#include <gtest/gtest.h>

#include "journeys/robust-jobs.h"
#include "support/host.h"
#include "support/journey.h"

namespace kestrel {
namespace {

// Step 5, with Advanced Options: the movie comes out at the size, rate and sound that the step sets.
TEST(WorkstationReadme, TheLargerMovieOfStepFiveComesOutAsTheStepSays) {
    Journey journey;
    robust_job("export").prepare();  // a job with a cut of EDL 4
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("workstation-readme-export.txt"));
    const CommandResult probe = run_host_command(
        {"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height,r_frame_rate,channels",
         "-of", "csv=p=0", (journey.studio() / "exports" / "job-edl004.avi").string()});
    EXPECT_EQ(probe.output, "mjpeg,256,240,30/1\npcm_s16le,2,0/0\n");
}

}  // namespace
}  // namespace kestrel
