// An EDL in memory: an array of events, threaded into one chain for each track in record-time order.
//
// Between edits every chain is gapless from the EDL's start; black events fill what was left empty.
// An EdlChains is a plain value. Copy it to try an edit, and keep as many as a pass needs.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "edl/store/event.h"

namespace kestrel {

// The most events that a table or snapshot may hold.
constexpr int kMaxEdlEvents = 1000;

struct EdlChains {
    // Slot 0 is never an event. A deque, so that references outlive the adding of events.
    std::deque<EdlEvent> slots = std::deque<EdlEvent>(1);
    std::array<EventIndex, kChainCount> head{};
    std::array<EventIndex, kChainCount> tail{};
    TimeCode start = 0;
    int audio_track_count = kAudioTrackLimit;  // higher tracks stay empty

    EdlEvent& operator[](EventIndex index) { return slots[index]; }
    const EdlEvent& operator[](EventIndex index) const { return slots[index]; }
    EventIndex next_free() const { return static_cast<EventIndex>(slots.size()); }

    EventIndex next(EventIndex index, int track) const { return slots[index].links(track).next; }
    EventIndex prev(EventIndex index, int track) const { return slots[index].links(track).prev; }

    bool operator==(const EdlChains&) const = default;
};

// Replaces the events by these, in this order, and builds the chains.
void edl_assign(EdlChains& edl, std::span<const EdlEvent> events);
// Relinks every slot in index order.
void edl_build_chains(EdlChains& edl);
// Renumbers the events in record-time order, without the unlinked ones and those that have no frames.
void edl_compact(EdlChains& edl);
// Gives up the unlinked slots at the end of the array.
void edl_recount_next_free(EdlChains& edl);
void edl_clear_marks(EdlChains& edl);

// Whether an edit may begin; it can then add the few events it needs.
bool edl_room_for_event(const EdlChains& edl);

// Adds the event behind `after`, or at the head for kNoEvent, on the chains that its mode and channel name.
EventIndex edl_new_event(EdlChains& edl, const EdlEvent& event, EventIndex after);
// False when the event is not on that chain. A Both event stays on its other one.
bool edl_unlink_event(EdlChains& edl, EventIndex index, int track);

// Moves one edge in record time, and the source with it. Neighbours stay where they are.
constexpr std::optional<TimeCode> kSameEdge = std::nullopt;
void edl_set_event_bounds(EdlChains& edl, EventIndex index, std::optional<TimeCode> record_in,
                          std::optional<TimeCode> record_out);

// Cuts an event in two at a time inside it. Gives the second part, which begins with a cut.
//
//     |--------a--------|   ->   |---a---|---new---|
EventIndex edl_split_event(EdlChains& edl, EventIndex index, TimeCode time);

// The event that covers the time, or kNoEvent.
EventIndex edl_event_at(const EdlChains& edl, TimeCode time, int track);
EventIndex edl_video_event_at(const EdlChains& edl, TimeCode time);

// Exclusive; the EDL's start when there are no events.
TimeCode edl_track_end(const EdlChains& edl, int track);
TimeCode edl_end(const EdlChains& edl);
bool edl_is_empty(const EdlChains& edl);

std::vector<EventIndex> edl_track_events(const EdlChains& edl, int track);

// The walk over all chains in record-time order: at equal times audio 1 to 6, then video. Start with the
// heads, kNoEvent for a chain to leave out. Gives kNoEvent at the end.
using ChainCursors = std::array<EventIndex, kChainCount>;
EventIndex edl_next_event_by_time(const EdlChains& edl, ChainCursors& cursors);

// Copies of the linked events in that order, as they are stored in files.
std::vector<EdlEvent> edl_events_by_time(const EdlChains& edl);

}  // namespace kestrel
