/*
 * Builds a plain cut whose source and record sides have the same length, leaving the transition,
 * freeze and links at their defaults.
 */
#include "edl/store/event.h"

namespace kestrel {

EdlEvent edl_cut_event(int track, int roll, TimeCode source_in, TimeCode record_in, int32_t frames) {
    EdlEvent event{.roll = roll,
                   .play_in = source_in,
                   .play_out = source_in + frames,
                   .record_in = record_in,
                   .record_out = record_in + frames};
    event.put_on_track(track);
    return event;
}

}  // namespace kestrel
