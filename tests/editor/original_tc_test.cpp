// Seeking by the time code of the tape a reel was captured from.
#include "editor/seek/original_tc.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

EdlEvent tape_event(int tape, TimeCode label, TimeCode reel_in, int32_t frames) {
    return edl_cut_event(kVideoTrack, tape, label, reel_in, frames);
}

TEST(OriginalTimeCode, FindsEveryReelPositionOfTheLabel) {
    const ReelEdl first{
        3,
        {tape_event(7, 1000, 0, 500), tape_event(kBlackRoll, 1000, 500, 50), tape_event(8, 1000, 550, 10)}};
    const ReelEdl second{4, {tape_event(7, 900, 20, 200)}};
    std::vector<TimeCodeMatch> matches;
    ed_match_reel(first, 1005, 30, matches);
    ed_match_reel(second, 1005, 30, matches);
    EXPECT_EQ(matches, (std::vector<TimeCodeMatch>{{7, 3, 5}, {8, 3, 555}, {7, 4, 125}}));

    // The picture's and the sound's events of one stretch give one place.
    const ReelEdl both{6, {tape_event(7, 1000, 0, 500), edl_cut_event(2, 7, 1000, 0, 500)}};
    matches.clear();
    ed_match_reel(both, 1005, 30, matches);
    EXPECT_EQ(matches, (std::vector<TimeCodeMatch>{{7, 6, 5}}));

    matches.clear();
    ed_match_reel(first, 1500, 30, matches);  // the end is not in the event
    EXPECT_TRUE(matches.empty());
}

TEST(OriginalTimeCode, DropFrameReelsSkipTheMissingLabels) {
    // From 00:00:59;28 the label 00:01:00;02 is two frames on: labels ;00 and ;01 do not exist.
    const ReelEdl reel{5, {tape_event(2, 1798, 0, 100)}, true};
    std::vector<TimeCodeMatch> matches;
    ed_match_reel(reel, 1802, 30, matches);
    EXPECT_EQ(matches, (std::vector<TimeCodeMatch>{{2, 5, 2}}));
    matches.clear();
    ed_match_reel(reel, 1802, 25, matches);  // no labels drop at 25
    EXPECT_EQ(matches, (std::vector<TimeCodeMatch>{{2, 5, 4}}));
}

TEST(OriginalTimeCode, StopsAtAHundredMatches) {
    ReelEdl reel{1};
    for (int i = 0; i < 150; ++i) reel.events.push_back(tape_event(1, 0, i * 10, 10));
    std::vector<TimeCodeMatch> matches;
    ed_match_reel(reel, 5, 30, matches);
    EXPECT_EQ(matches.size(), 100u);
}

}  // namespace
}  // namespace kestrel
