/*
 * Finds buffered frames by time-line position and works out the cursor from which reading goes on
 * at either end, crossing into the neighbouring event where one runs out.
 */
#include "engine/stream/stream_buffer.h"

namespace kestrel {
namespace {

// The first event with any length, from this one on in the direction of `link`.
uint16_t skip_empty_events(uint16_t number, uint16_t PlayEvent::*link) {
    // The step count ends the walk even if the links form a loop.
    for (int steps = 0; number != kNoPlayEvent && steps < kPlayEventCount; ++steps) {
        const PlayEvent& event = rtv_event_entry(number);
        if (event.record_out > event.record_in) return number;
        number = event.*link;
    }
    return kNoPlayEvent;
}

}  // namespace

ReadCursor ReadCursor::at_start_of(uint16_t number) {
    number = skip_empty_events(number, &PlayEvent::next);
    const PlayEvent& event = rtv_event_entry(number);
    return {number, event.record_in, event.first_position};
}

ReadCursor ReadCursor::at_end_of(uint16_t number) {
    number = skip_empty_events(number, &PlayEvent::previous);
    const PlayEvent& event = rtv_event_entry(number);
    return {number, event.record_out - 1, event.last_position, event.end_position};
}

ReadCursor BufferedFrame::neighbour(ReadDirection direction) const {
    const PlayEvent& own = rtv_event_entry(event);
    if (direction == ReadDirection::Forward) {
        // record_out is exclusive: in an event from 100 to 150, frame 149 is the last, and after
        // it comes the next event.
        if (last + 1 >= own.record_out) return ReadCursor::at_start_of(own.next);
        return {event, last + 1, position + size};
    }
    if (first <= own.record_in) return ReadCursor::at_end_of(own.previous);
    return {event, first - 1, previous_position, position};
}

const BufferedFrame* StreamBuffer::find(uint32_t frame) const {
    // The search relies on time-line order. With frames 10 to 10 and 11 to 40 held, 25 finds the
    // second, the first whose last is not below it; the check on first then rejects gaps.
    const auto found = std::partition_point(frames.begin(), frames.end(),
                                            [&](const BufferedFrame& held) { return held.last < frame; });
    return found != frames.end() && found->first <= frame ? &*found : nullptr;
}

ReadCursor StreamBuffer::continuation(ReadDirection direction) const {
    if (frames.empty()) return {};
    return (direction == ReadDirection::Forward ? frames.back() : frames.front()).neighbour(direction);
}

}  // namespace kestrel
