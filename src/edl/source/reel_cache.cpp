/*
 * Looks up the EDL of a captured reel and converts between frames of the reel and labels of its
 * tape. The lookup keeps EDLs in a few slots and replaces the one used longest ago. Its events and
 * drop_frame flag then feed the conversions, which treat tapes with dropped labels apart from the
 * others.
 */
#include "edl/source/reel_cache.h"

#include <algorithm>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"

namespace kestrel {
namespace {

constexpr int32_t kLabelsPerMinute = 60 * kNtscRate;

bool drops_labels(bool drop_frame, int rate) {
    return drop_frame && rate != kPalRate;
}

}  // namespace

const ReelEdl& edl_reel_cache_lookup(ReelEdlCache& cache, int reel) {
    using Slot = ReelEdlCache::Slot;
    auto slot = std::find_if(cache.slots.begin(), cache.slots.end(),
                             [&](const Slot& candidate) { return candidate.edl.reel == reel; });
    if (slot == cache.slots.end()) {
        // An unused slot has last_use 0 and the counter starts at 1, so free slots go first. A
        // reel without an EDL takes a slot too, and is not read again while it stays there.
        slot = std::min_element(cache.slots.begin(), cache.slots.end(),
                                [](const Slot& a, const Slot& b) { return a.last_use < b.last_use; });
        slot->edl = {reel, edl_reel_table_read(reel), ed_tape_is_drop_frame(reel)};
    }
    slot->last_use = ++cache.lookups;
    return slot->edl;
}

std::vector<TapeStretch> edl_reel_trace_positions(const ReelEdl& edl, int rate) {
    std::vector<TapeStretch> stretches;
    TimeCode position = 0;
    for (const EdlEvent& event : edl.events) {
        if (event.mode == EventMode::Audio) continue;
        while (position < event.record_out) {
            const TimeCode start = std::max(position, event.record_in);
            const TimeCode label = edl_tape_label_at(event, start, edl.drop_frame, rate);
            // Labels are dropped only at the start of a minute, so the offset holds until then.
            // With 1800 labels to a minute, a label of 1750 leaves 50 frames.
            const TimeCode next_minute = start + kLabelsPerMinute - label % kLabelsPerMinute;
            position = drops_labels(edl.drop_frame, rate) ? std::min(next_minute, event.record_out)
                                                          : event.record_out;
            stretches.push_back({position, label - start});
        }
    }
    return stretches;
}

TimeCode edl_tape_label_at(const EdlEvent& event, TimeCode position, bool drop_frame, int rate) {
    if (!drops_labels(drop_frame, rate)) return event.source_at(position);
    return tc_add_frames(event.play_in, position - event.record_in, rate);
}

std::optional<TimeCode> edl_reel_position_of(const EdlEvent& event, TimeCode label, bool drop_frame,
                                             int rate) {
    // A label that the tape never shows stands for the frame that follows it, as everywhere else.
    if (drops_labels(drop_frame, rate)) label = tc_add_frames(label, 0, rate);
    // Labels alone would count too much across a minute: on a drop-frame tape 00:00:59:29 and
    // 00:01:00:02 are neighbours, though they differ by 3.
    const int32_t frames = drops_labels(drop_frame, rate)
                               ? tc_drop_label_to_frames(label) - tc_drop_label_to_frames(event.play_in)
                               : label - event.play_in;
    if (label < event.play_in || frames < 0 || frames >= event.record_out - event.record_in)
        return std::nullopt;
    return event.record_in + frames;
}

}  // namespace kestrel
