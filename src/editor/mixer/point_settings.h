// What the mixer's point dialog shows, and how its result changes the mix. Nothing here draws.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

enum class MixPointAction { Insert, Adjust };

struct MixStrip {
    bool enabled = false;
    int level = kUnityLevel;
    int pan = kCentrePan;
    bool operator==(const MixStrip&) const = default;
};

struct MixPointSettings {
    std::vector<MixStrip> strips;  // audio 1 first
    bool fade_to = false;          // the point before ramps to this one
    bool fade_from = false;        // this one ramps to the next
};

// From the points at or before the record cursor. Adjusting takes in only the tracks whose point is the
// latest.
MixPointSettings ed_mix_point_settings(const EditState& state, MixPointAction action);

// Changes every enabled track or, when one has no room for the point, none. The caller backs up.
MixResult ed_mix_apply_point(EditState& state, MixPointAction action, const MixPointSettings& settings);

}  // namespace kestrel
