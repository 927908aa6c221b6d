// An EDL rewritten as the lines of an edit controller's list. The editor keeps a transition on the incoming
// event; a controller wants the outgoing shot cut at the transition's start as a line of its own:
//
//     editor:      001 reel 1  |------------|            controller:  001 reel 1 |---------|
//                  002 reel 2       D30 |-----------|                 002 reel 1           | (cut, no frames)
//                                                                     002 reel 2  D030 |--------------|
#pragma once

#include <string>
#include <vector>

#include "edl/store/chains.h"
#include "mainmenu/online/online_options.h"

namespace kestrel {

// Reels that only the list knows.
constexpr int kBRollReel = 990;
constexpr int kPreReadReel = 2000;
constexpr int kBRollReferenceOffset = 1000;

constexpr bool onl_is_black(int roll) {
    return roll % 1000 == kBlackRoll;
}

struct OnlineLine {
    EdlEvent event;
    bool outgoing = false;  // the cut that ends a shot where a transition begins
};

struct OnlineLists {
    std::vector<OnlineLine> lines;
    std::vector<EdlEvent> b_rolls;  // the copies for the B-roll tape, by reel and source time
};

// The rate and options decide which events become lines, and how transitions and B-rolls are handled.
OnlineLists onl_build_lines(const EdlChains& edl, const OnlineEdlOptions& options, int rate);

}  // namespace kestrel
