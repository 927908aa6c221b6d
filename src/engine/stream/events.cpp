/*
 * Keeps the play events in expanded memory and finds the one for a frame by walking a stream's
 * chain. Chains link events by number, with kNoPlayEvent as their end, and start at the heads in
 * the request. The cached search remembers a number for each stream, so that steady play moves a
 * step at most from one event to the next.
 */
#include "engine/stream/events.h"

#include <algorithm>
#include <bit>

#include "base/text.h"
#include "engine/play_settings.h"
#include "media/fatal.h"
#include "media/frame_lookup.h"
#include "platform/dos/console.h"
#include "platform/machine/ems.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// Expanded memory comes in pages of 16 KB: eight hold 131072 bytes, and 3272 events of 40 bytes
// take 130880.
constexpr int kEventPages = 8;

struct EventTable {
    EmsHandle handle = kNoEmsHandle;
    std::span<PlayEvent> events;
    std::array<uint16_t, kPlayStreams> cached{};
};

EventTable& table() {
    return machine_local<EventTable>();
}

// Fills the path up to the 20 bytes of the five fields, since bit_cast takes only types of equal
// size.
struct StoredPath {
    OverlayPath path;
    int16_t unused = 0;
};
using PathFields = std::array<uint32_t, 5>;

}  // namespace

OverlayPath PlayEvent::overlay_path() const {
    const PathFields fields = {source_in, static_cast<uint32_t>(time_code_offset), first_position,
                               last_position, end_position};
    return std::bit_cast<StoredPath>(fields).path;
}

void PlayEvent::set_overlay_path(const OverlayPath& path) {
    const auto fields = std::bit_cast<PathFields>(StoredPath{path});
    source_in = fields[0];
    time_code_offset = static_cast<int32_t>(fields[1]);
    first_position = fields[2];
    last_position = fields[3];
    end_position = fields[4];
}

void PlayEvent::find_positions(uint32_t frames) {
    // No frames count as one, or last would fall before source_in. From 50 on, 10 frames end at
    // 59.
    const uint32_t last = source_in + std::max(frames, 1u) - 1;
    first_position = rtv_frame_position(file, source_in);
    last_position = rtv_frame_position(file, last);
    end_position = rtv_frame_end_position(file, last);
}

PlayRequest& rtv_request() {
    return machine_local<PlayRequest>();
}

PlaySettings& rtv_settings() {
    return machine_local<PlaySettings>();
}

bool rtv_allocate_events() {
    table() = {.handle = sys_ems_alloc(kEventPages)};
    if (table().handle == kNoEmsHandle) return false;
    table().events = sys_ems_records<PlayEvent>(table().handle).first(kPlayEventCount);
    return true;
}

void rtv_free_work_handle() {
    if (table().handle != kNoEmsHandle) sys_ems_free(table().handle);
    table() = {};
}

PlayEvent& rtv_event_entry(int number) {
    if (number < 0 || number >= std::ssize(table().events)) {
        dos_print(format_text("Wanted event %d\n", number));
        rtv_fatal_error(FatalCode::BadEventEntry);
    }
    return table().events[number];
}

uint16_t rtv_find_event(uint32_t frame, int stream) {
    uint16_t number = rtv_request().heads.at(stream);
    // The count of steps ends the walk even if a damaged chain runs in a circle.
    for (int steps = 0; number != kNoPlayEvent && steps < kPlayEventCount; ++steps) {
        const PlayEvent& event = rtv_event_entry(number);
        if (event.record_out > frame) return number;
        number = event.next;
    }
    return kNoPlayEvent;
}

PlayEvent* rtv_find_event_cached(int stream, uint32_t frame) {
    uint16_t& cached = table().cached.at(stream);
    if (cached == kNoPlayEvent) cached = rtv_find_event(frame, stream);
    if (cached == kNoPlayEvent) return nullptr;

    // The direction is settled once from the starting event, so the walk cannot turn back and
    // forth around a gap.
    const bool forward = frame >= rtv_event_entry(cached).record_out;
    for (int steps = 0; steps < kPlayEventCount; ++steps) {
        PlayEvent& event = rtv_event_entry(cached);
        if (frame >= event.record_in && frame < event.record_out) return &event;
        // In a gap the walk stops at the event beyond it. With events 0-100 and 150-200, frame 120
        // moves from the first to the second, returns null, and leaves the second cached for frame
        // 150.
        const bool passed = forward ? frame < event.record_in : frame >= event.record_out;
        const uint16_t neighbour = forward ? event.next : event.previous;
        if (passed || neighbour == kNoPlayEvent) break;
        cached = neighbour;
    }
    return nullptr;
}

void rtv_forget_cached_events() {
    // The cached search starts from its remembered number without looking at the heads again, so
    // changed chains need this call.
    table().cached = {};
}

}  // namespace kestrel
