/*
 * Turns a jump key into a target frame, searching the events of the streams for the nearest edit;
 * the caller clamps the target to the play limits.
 */
#include "engine/play/jumps.h"

#include <algorithm>

#include "engine/stream/events.h"

namespace kestrel {
namespace {

// Looks up the frame before, so that a jump from the first frame of an event reaches an earlier
// edit instead of staying put. The latest start among the streams wins.
uint32_t edit_before(uint32_t frame, int streams) {
    uint32_t target = 0;
    for (int stream = 0; stream < streams; ++stream) {
        const PlayEvent* event = rtv_find_event_cached(stream, frame == 0 ? 0 : frame - 1);
        if (event) target = std::max(target, event->record_in);
    }
    return target;
}

// Past the last edit this leads to the out-limit.
uint32_t edit_after(uint32_t frame, int streams) {
    uint32_t target = rtv_request().out_limit;
    for (int stream = 0; stream < streams; ++stream) {
        const PlayEvent* event = rtv_find_event_cached(stream, frame);
        // The last event of a stream leads to one frame before its record_out, 299 for 300; others
        // lead to record_out itself, where the next edit is.
        if (event) target = std::min(target, event->record_out - (event->next == kNoPlayEvent ? 1 : 0));
    }
    return target;
}

}  // namespace

std::optional<uint32_t> rtv_jump_target(const InputEvent& key, uint32_t frame) {
    if (key.is(Key::Up) || key.is(Key::Home)) return 0;
    if (key.is(Key::Down) || key.is(Key::End)) return rtv_request().out_limit;
    if (key.is_char('E')) return edit_before(frame, kPlayStreams);
    if (key.is_char('V')) return edit_before(frame, 1);
    if (key.is_char('e')) return edit_after(frame, kPlayStreams);
    if (key.is_char('v')) return edit_after(frame, 1);
    return std::nullopt;
}

}  // namespace kestrel
