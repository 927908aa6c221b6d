/*
 * Threads events, held in a growing array of slots, into one chain per track, and edits them
 * there. Links are slot indexes, and kNoEvent stands for the position beyond either end of a
 * chain, so ends need no special cases. Adding and unlinking move no other event, so indexes stay
 * good until edl_compact or edl_assign renumbers the slots. Edits also clear the marks and fx_file
 * numbers that the change makes stale. For storage, edl_next_event_by_time merges the chains into
 * one sequence.
 */
#include "edl/store/chains.h"

#include <algorithm>

namespace kestrel {
namespace {

// With next_free at 998 there are 997 events, so an edit that begins then can add three before it
// passes kMaxEdlEvents.
constexpr EventIndex kLastFreeSlotForEdits = 998;
constexpr std::array<int, kChainCount> kTieOrder = {1, 2, 3, 4, 5, 6, kVideoTrack};

// For kNoEvent this is the head itself, so writing through the reference updates the head just as
// it would update a neighbour's link.
EventIndex& link_to_next(EdlChains& edl, EventIndex index, int track) {
    return index == kNoEvent ? edl.head[track] : edl[index].links(track).next;
}

EventIndex& link_to_prev(EdlChains& edl, EventIndex index, int track) {
    return index == kNoEvent ? edl.tail[track] : edl[index].links(track).prev;
}

void link_behind(EdlChains& edl, EventIndex index, EventIndex after, int track) {
    // The old successor must be read before the links are overwritten. On an empty chain it is
    // kNoEvent, and the last two lines then set both head and tail to the new event.
    const EventIndex next = link_to_next(edl, after, track);
    edl[index].links(track) = {.next = next, .prev = after};
    link_to_next(edl, after, track) = index;
    link_to_prev(edl, next, track) = index;
}

bool is_on_chain(const EdlChains& edl, EventIndex index, int track) {
    const ChainLinks& links = edl[index].links(track);
    if (links.next < 0 || links.prev < 0) return false;
    // All audio tracks share one pair of links, so only the channel tells which audio chain they
    // belong to.
    if (track != kVideoTrack && edl[index].channel != track) return false;
    // Unlinking negates the links, but zero has no sign: the only event of a chain keeps 0 and 0
    // after it is unlinked. Head and tail settle that case.
    return (links.prev != kNoEvent || edl.head[track] == index) &&
           (links.next != kNoEvent || edl.tail[track] == index);
}

bool has_transition(const EdlChains& edl, EventIndex index) {
    return index != kNoEvent && edl[index].transition != Transition::Cut;
}

void clear_mark(EdlChains& edl, EventIndex index) {
    if (index != kNoEvent) edl[index].clear_mark();
}

// A transition is rendered from both its events, and both play shortened by it.
void spoil_transition_between(EdlChains& edl, EventIndex outgoing, EventIndex incoming) {
    if (!has_transition(edl, incoming)) return;
    edl[incoming].fx_file = 0;
    clear_mark(edl, incoming);
    clear_mark(edl, outgoing);
}

int32_t half_transition(const EdlEvent& event) {
    // Rounds up: a length of 5 gives 3.
    return (event.length + 1) / 2;
}

}  // namespace

void edl_assign(EdlChains& edl, std::span<const EdlEvent> events) {
    edl.slots.resize(1);
    for (const EdlEvent& event : events) {
        edl.slots.push_back(event);
        edl.slots.back().number = edl.next_free() - 1;
    }
    edl_build_chains(edl);
}

// Events are appended without sorting, so the slots must already be in record-time order within
// each track. An audio event above audio_track_count keeps its slot but joins no chain, and the
// next edl_compact drops it.
void edl_build_chains(EdlChains& edl) {
    edl.head.fill(kNoEvent);
    edl.tail.fill(kNoEvent);
    for (EventIndex index = 1; index < edl.next_free(); ++index) {
        EdlEvent& event = edl[index];
        event.video = event.audio = {};
        if (event.mode != EventMode::Audio) {
            event.channel = event.mode == EventMode::Video ? 0 : kFirstAudioTrack;
            link_behind(edl, index, edl.tail[kVideoTrack], kVideoTrack);
        }
        if (event.channel >= kFirstAudioTrack && event.channel <= edl.audio_track_count) {
            link_behind(edl, index, edl.tail[event.channel], event.channel);
        }
    }
}

void edl_compact(EdlChains& edl) {
    std::vector<EdlEvent> events = edl_events_by_time(edl);
    std::erase_if(events, [](const EdlEvent& event) { return event.duration() <= 0; });
    edl_assign(edl, events);
}

// Unlinked slots between linked ones stay, so no index changes. With slots 1 to 5 and only 1, 2
// and 4 linked, slot 5 goes and slot 3 remains.
void edl_recount_next_free(EdlChains& edl) {
    EventIndex highest = kNoEvent;
    for (int track = 0; track < kChainCount; ++track) {
        for (EventIndex index : edl_track_events(edl, track)) highest = std::max(highest, index);
    }
    edl.slots.resize(highest + 1);
}

void edl_clear_marks(EdlChains& edl) {
    for (EdlEvent& event : edl.slots) event.mark = EventMark::None;
}

bool edl_room_for_event(const EdlChains& edl) {
    return edl.next_free() <= kLastFreeSlotForEdits;
}

// A Both event is linked behind the same `after` on two chains, so `after` must be on both or be
// kNoEvent.
EventIndex edl_new_event(EdlChains& edl, const EdlEvent& event, EventIndex after) {
    const EventIndex index = edl.next_free();
    EdlEvent& added = edl.slots.emplace_back(event);
    added.number = index;
    added.fx_file = 0;
    added.mark = EventMark::None;
    added.video = added.audio = {};
    if (added.mode != EventMode::Video) link_behind(edl, index, after, added.channel);
    if (added.mode != EventMode::Audio) {
        link_behind(edl, index, after, kVideoTrack);
        spoil_transition_between(edl, after, added.video.next);
    }
    return index;
}

bool edl_unlink_event(EdlChains& edl, EventIndex index, int track) {
    if (!is_on_chain(edl, index, track)) return false;
    EdlEvent& event = edl[index];
    // A copy, because the event's own links are negated below while its old neighbours are still
    // needed. An event between 2 and 4 ends up with prev -2 and next -4.
    const ChainLinks links = event.links(track);
    link_to_next(edl, links.prev, track) = links.next;
    link_to_prev(edl, links.next, track) = links.prev;
    event.links(track) = {.next = -links.next, .prev = -links.prev};
    event.mark = EventMark::None;

    // This must come before make_cut, which removes the transition being tested. The neighbours
    // now meet, so a transition into the next event has lost its outgoing picture. Their times
    // stay as they were, and the gap is left to the caller.
    if (track == kVideoTrack) {
        if (has_transition(edl, index)) clear_mark(edl, links.prev);
        spoil_transition_between(edl, links.prev, links.next);
    }
    if (event.mode == EventMode::Both) {
        event.mode = track == kVideoTrack ? EventMode::Audio : EventMode::Video;
        if (track == kVideoTrack) event.make_cut();
    }
    return true;
}

void edl_set_event_bounds(EdlChains& edl, EventIndex index, std::optional<TimeCode> record_in,
                          std::optional<TimeCode> record_out) {
    EdlEvent& event = edl[index];
    if (record_in) {
        // A freeze keeps its picture, and gives up or gains frames at the other end of its source.
        const TimeCode play_in = event.picture_at(*record_in);
        // Both positions must be worked out before record_in and play_in change. If picture_at
        // gives 100 and source_at gives 104, play_out drops by 4; where the two agree, it stays.
        event.play_out += play_in - event.source_at(*record_in);
        event.play_in = play_in;
        event.record_in = *record_in;
        event.fx_file = 0;
    }
    if (record_out) {
        event.play_out += *record_out - event.record_out;
        event.record_out = *record_out;
        // The file survives while half the transition still fits. With length 5 and record_in 100,
        // a record_out of 103 keeps it and 102 gives it up.
        if (event.record_in + half_transition(event) > *record_out) event.fx_file = 0;
    }
    event.clear_mark();

    if (event.mode == EventMode::Audio) return;
    if (has_transition(edl, index)) clear_mark(edl, event.video.prev);
    if (has_transition(edl, event.video.next)) {
        EdlEvent& next = edl[event.video.next];
        next.clear_mark();
        // A moved out edge always voids the next event's transition. A moved in edge does so only
        // when it cuts into the transition's first half: with the next event at 200 and length 5
        // that half begins at 197, so a record_in of 198 voids it.
        if (record_out || next.record_in - half_transition(next) < event.record_in) next.fx_file = 0;
    }
}

// The second part starts as a full copy and both are then trimmed. Splitting record 100 to 200
// with source 1000 to 1100 at 130 gives sources 1000 to 1030 and 1030 to 1100, unless it is a
// freeze.
EventIndex edl_split_event(EdlChains& edl, EventIndex index, TimeCode time) {
    EdlEvent rest = edl[index];
    rest.make_cut();
    const EventIndex second = edl_new_event(edl, rest, index);
    edl_set_event_bounds(edl, index, kSameEdge, time);
    edl_set_event_bounds(edl, second, time, kSameEdge);
    return second;
}

EventIndex edl_event_at(const EdlChains& edl, TimeCode time, int track) {
    for (EventIndex index = edl.head[track]; index != kNoEvent; index = edl.next(index, track)) {
        // The first event that ends after the time is the only candidate; if it starts later, the
        // time lies in a gap. record_out is exclusive, so a time on a boundary belongs to the
        // following event.
        if (time < edl[index].record_out) return time >= edl[index].record_in ? index : kNoEvent;
    }
    return kNoEvent;
}

EventIndex edl_video_event_at(const EdlChains& edl, TimeCode time) {
    return edl_event_at(edl, time, kVideoTrack);
}

TimeCode edl_track_end(const EdlChains& edl, int track) {
    return edl.tail[track] == kNoEvent ? edl.start : edl[edl.tail[track]].record_out;
}

TimeCode edl_end(const EdlChains& edl) {
    TimeCode end = edl.start;
    for (int track = 0; track < kChainCount; ++track) end = std::max(end, edl_track_end(edl, track));
    return end;
}

bool edl_is_empty(const EdlChains& edl) {
    return edl.head == ChainCursors{};
}

std::vector<EventIndex> edl_track_events(const EdlChains& edl, int track) {
    std::vector<EventIndex> events;
    for (EventIndex index = edl.head[track]; index != kNoEvent; index = edl.next(index, track)) {
        events.push_back(index);
    }
    return events;
}

EventIndex edl_next_event_by_time(const EdlChains& edl, ChainCursors& cursors) {
    EventIndex earliest = kNoEvent;
    for (int track : kTieOrder) {
        const EventIndex index = cursors[track];
        if (index <= kNoEvent) continue;
        // The strict comparison lets the earlier track in kTieOrder win a tie.
        if (earliest == kNoEvent || edl[index].record_in < edl[earliest].record_in) earliest = index;
    }
    if (earliest == kNoEvent) return kNoEvent;

    // A Both event waits for whatever precedes it on its other chain, so that it comes out only once.
    if (edl[earliest].mode == EventMode::Both) {
        // If audio 1 offers a Both event while video still stands at an earlier video event, that
        // one goes first. Otherwise only the audio cursor would pass the Both event, and video
        // would give it again.
        for (int track : {kVideoTrack, kFirstAudioTrack}) {
            if (cursors[track] > kNoEvent && cursors[track] != earliest &&
                edl[cursors[track]].mode != EventMode::Both) {
                earliest = cursors[track];
                break;
            }
        }
    }
    // A Both event is under two cursors by now, and both move on together.
    for (int track = 0; track < kChainCount; ++track) {
        if (cursors[track] == earliest) cursors[track] = edl.next(earliest, track);
    }
    return earliest;
}

std::vector<EdlEvent> edl_events_by_time(const EdlChains& edl) {
    std::vector<EdlEvent> events;
    events.reserve(edl.slots.size());
    // The walk advances a copy, so the heads stay untouched. The copied events keep their old
    // numbers and links until edl_assign renews them.
    ChainCursors cursors = edl.head;
    while (const EventIndex index = edl_next_event_by_time(edl, cursors)) events.push_back(edl[index]);
    return events;
}

}  // namespace kestrel
