/*
 * Walks the reels in number order, reads the EDL of each one that has files, and asks each event
 * that is not black where the label would fall in the reel. One list of matches passes from reel
 * to reel, so the limit and the duplicate check span the whole search.
 */
#include "editor/seek/original_tc.h"

#include <algorithm>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"

namespace kestrel {

void ed_match_reel(const ReelEdl& reel, TimeCode label, int rate, std::vector<TimeCodeMatch>& matches) {
    for (const EdlEvent& event : reel.events) {
        if (std::ssize(matches) >= kMostTimeCodeMatches) return;
        if (event.is_black()) continue;
        const std::optional<TimeCode> position = edl_reel_position_of(event, label, reel.drop_frame, rate);
        if (!position) continue;
        // A reel's picture and its sound tracks each have an event for the same stretch of tape.
        const TimeCodeMatch match{event.roll, reel.reel, *position};
        // A picture and two sound events that give the same tape, reel and position add one match,
        // not three.
        if (std::ranges::find(matches, match) == matches.end()) matches.push_back(match);
    }
}

std::vector<TimeCodeMatch> ed_original_tc_matches(TimeCode label, int rate,
                                                  const std::function<bool(int reel)>& has_files) {
    std::vector<TimeCodeMatch> matches;
    for (int reel = 1; reel <= kLastSearchedReel && std::ssize(matches) < kMostTimeCodeMatches; ++reel) {
        if (!has_files(reel)) continue;
        const ReelEdl edl{reel, edl_reel_table_read(reel), ed_tape_is_drop_frame(reel)};
        ed_match_reel(edl, label, rate, matches);
    }
    return matches;
}

}  // namespace kestrel
