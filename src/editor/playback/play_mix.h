// The audio mix as the playback engine hears it: the envelopes of the six tracks as mix points.
#pragma once

#include "edl/mix/mix_list.h"
#include "engine/play_settings.h"

namespace kestrel {

// Audio track t plays on channel t - 1. Tracks above the count get the engine's list for an absent track.
MixSettings ed_mix_engine_settings(const AudioMix& mix, int audio_track_count);

}  // namespace kestrel
