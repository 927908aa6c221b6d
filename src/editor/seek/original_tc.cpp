#include "editor/seek/original_tc.h"

#include "edl/storage/edl_table.h"
#include "job/desttape.h"

namespace kestrel {

void ed_match_reel(const ReelEdl& reel, TimeCode label, int rate, std::vector<TimeCodeMatch>& matches) {
    for (const EdlEvent& event : reel.events) {
        if (std::ssize(matches) >= kMostTimeCodeMatches) return;
        if (event.is_black()) continue;
        if (const std::optional<TimeCode> position =
                edl_reel_position_of(event, label, reel.drop_frame, rate))
            matches.push_back({event.roll, reel.reel, *position});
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
