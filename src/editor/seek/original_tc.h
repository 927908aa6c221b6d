// Finding a tape's time code in the captured reels: each reel's own EDL maps stretches of the reel to the
// tape they were captured from.
#pragma once

#include <functional>
#include <vector>

#include "edl/source/reel_cache.h"

namespace kestrel {

constexpr int kMostTimeCodeMatches = 100;
constexpr int kLastSearchedReel = 997;

struct TimeCodeMatch {
    int tape = 0;
    int reel = 0;
    TimeCode position = 0;  // in the reel
    bool operator==(const TimeCodeMatch&) const = default;
};

// The places of one reel that show the label.
void ed_match_reel(const ReelEdl& reel, TimeCode label, int rate, std::vector<TimeCodeMatch>& matches);

// Reels 1 to 997 that have files, in order, until 100 places are found. `has_files` asks the catalogue.
std::vector<TimeCodeMatch> ed_original_tc_matches(TimeCode label, int rate,
                                                  const std::function<bool(int reel)>& has_files);

}  // namespace kestrel
