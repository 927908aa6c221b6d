/*
 * Edits the overlay track by cutting events at the wanted times and then adding, removing or
 * changing whole events. Each edit works on a copy, which adopt cuts to legal holds, counts,
 * normalises and only then moves into the list, so a refused edit leaves the list as it was.
 * Record times are derived from the lengths by retime, which split calls first because an edit may
 * have just changed a hold.
 */
#include "edl/overlay/overlay_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kestrel {
namespace {

using Events = std::vector<OverlayEvent>;

constexpr int kLongestHold = std::numeric_limits<int16_t>::max();
// Shorter than the longest hold, so a hold that is cut leaves a rest above zero: 70000 becomes
// 30600, 30600 and 8800.
constexpr int kHoldPiece = 30600;

void clear_transition(OverlayEvent& event) {
    event.transition = kOverlayCut;
    event.in_length = event.out_length = 0;
}

void retime(Events& events) {
    TimeCode time = 0;
    for (OverlayEvent& event : events) {
        event.record_in = time;
        time += event.length();
        event.record_out = time;
    }
}

// The first piece travels and fades in, the last one out, so together they play like the one event.
void append_in_pieces(Events& events, OverlayEvent event, int longest_hold) {
    while (event.hold > longest_hold) {
        OverlayEvent piece = event;
        piece.hold = kHoldPiece;
        piece.out_travel = piece.out_length = 0;
        piece.end = event.home;
        events.push_back(piece);

        event.hold -= kHoldPiece;
        event.in_travel = event.in_length = 0;
        event.start = event.home;
    }
    if (event.length() > 0) events.push_back(event);
}

// Takes the frames from the hold first, then from the out-travel, then from the in-travel.
OverlayEvent without_frames(OverlayEvent event, int32_t frames) {
    // With 10 frames of in-travel, a hold of 20 and 10 of out-travel, taking 25 empties the hold
    // and leaves 5 of out-travel. The positions stay as they were.
    for (int* part : {&event.hold, &event.out_travel, &event.in_travel}) {
        const int32_t taken = std::min(*part, frames);
        *part -= taken;
        frames -= taken;
    }
    return event;
}

// Gives the index of the first event at or after the time.
int split(Events& events, TimeCode time, PastTheEnd past_the_end) {
    retime(events);
    for (int index = 0; index < std::ssize(events); ++index) {
        const OverlayEvent whole = events[index];
        if (whole.record_in >= time) return index;
        if (whole.record_out <= time) continue;

        // The first part keeps as many frames as lie before the time. The rest gets, part by part,
        // what the first lost, so the two lengths add up to the old one.
        events[index] = without_frames(whole, whole.record_out - time);
        OverlayEvent rest = whole;
        rest.in_travel -= events[index].in_travel;
        rest.hold -= events[index].hold;
        rest.out_travel -= events[index].out_travel;
        events.insert(events.begin() + index + 1, rest);
        retime(events);
        return index + 1;
    }
    const TimeCode end = events.empty() ? 0 : events.back().record_out;
    // Only a time beyond the end needs filling: with an end of 100 and a time of 130, 30 black
    // frames are added and the index returned is one past them.
    if (past_the_end == PastTheEnd::FillWithBlack && time > end) {
        append_in_pieces(events, {.hold = time - end}, kHoldPiece);
        retime(events);
    }
    return static_cast<int>(events.size());
}

std::pair<int, int> split_range(Events& events, TimeCode from, TimeCode to, PastTheEnd past_the_end) {
    split(events, to, past_the_end);
    const int first = split(events, from, past_the_end);
    // Cutting at `from` can add an event and move the index of `to`, so `to` is looked up again.
    // Nothing more is cut by this.
    return {first, split(events, to, past_the_end)};
}

void remove_range(Events& events, TimeCode from, TimeCode to) {
    const auto [first, last] = split_range(events, from, to, PastTheEnd::Ignore);
    events.erase(events.begin() + first, events.begin() + last);
}

// Every edit works on a copy of the events, and ends here.
bool adopt(OverlayList& list, const Events& edited) {
    OverlayList result;
    for (const OverlayEvent& event : edited) {
        append_in_pieces(result.events, event, kLongestHold);
        if (std::ssize(result.events) > kMaxOverlayEvents) return false;
    }
    ed_overlay_normalise(result);
    list = std::move(result);
    return true;
}

// Both fades fit inside the event with a frame to spare.
void fit_fades(OverlayEvent& event) {
    // The fade-in is served first: with 10 frames, fades of 6 and 6 become 6 and 3. The length
    // must be at least 1, so ed_overlay_normalise erases empty events beforehand.
    const int32_t room = event.length() - 1;
    if (event.in_length > room) event.in_length = room;
    event.out_length = std::min(event.out_length, room - event.in_length);
}

}  // namespace

OverlayPath OverlayEvent::path() const {
    const auto word = [](int value) { return static_cast<int16_t>(value); };
    return {word(start.x), word(start.y),    word(in_travel), word(home.x), word(home.y),
            word(hold),    word(out_travel), word(end.x),     word(end.y)};
}

std::optional<int> ed_overlay_event_at(const OverlayList& list, TimeCode time) {
    for (int index = 0; index < std::ssize(list.events); ++index) {
        // record_out is exclusive, so a time right on a cut finds the incoming event.
        if (list.events[index].record_out > time) return index;
    }
    return std::nullopt;
}

void ed_overlay_normalise(OverlayList& list) {
    std::erase_if(list.events, [](const OverlayEvent& event) { return event.length() <= 0; });
    retime(list.events);

    int32_t room_before = 0;  // twice what the previous event leaves for a transition centred on the cut
    bool faded_out = false;
    for (OverlayEvent& event : list.events) {
        // After a cut-in event of 20 frames room_before is 38; a dissolve of 25 into an event of
        // 10 frames is shortened to 2 * 9 = 18, and that event then leaves no room for the next
        // one. The first event finds no room, so a dissolve or wipe on it becomes a cut.
        const int32_t longest = std::min(room_before, 2 * (event.length() - 1));
        if (event.fades()) {
            fit_fades(event);
        } else if (event.transition != kOverlayCut && faded_out) {
            clear_transition(event);
        } else if (event.transition != kOverlayCut && event.in_length > longest) {
            event.in_length = longest;
            event.out_length = 0;
        }
        if (event.in_length == 0 && event.out_length == 0) event.transition = kOverlayCut;
        room_before = std::max(0, 2 * (event.length() - event.in_length / 2 - 1));
        faded_out = event.fades() && event.out_length > 0;
    }
}

bool ed_overlay_split_at(OverlayList& list, TimeCode time, PastTheEnd past_the_end) {
    Events edited = list.events;
    split(edited, time, past_the_end);
    return adopt(list, edited);
}

bool ed_overlay_insert(OverlayList& list, TimeCode time, std::span<const OverlayEvent> events) {
    Events edited = list.events;
    const int place = split(edited, time, PastTheEnd::FillWithBlack);
    // The span may point into the list itself, since only the copy changes before adopt.
    edited.insert(edited.begin() + place, events.begin(), events.end());
    return adopt(list, edited);
}

bool ed_overlay_lift_range(OverlayList& list, TimeCode time, int32_t length, OverlayLift lift) {
    if (length <= 0) return true;
    Events edited = list.events;
    if (lift == OverlayLift::Remove) {
        remove_range(edited, time, time + length);
    } else {
        const auto [first, last] = split_range(edited, time, time + length, PastTheEnd::Ignore);
        for (int index = first; index < last; ++index) edited[index].still = kNoStill;
    }
    return adopt(list, edited);
}

std::vector<OverlayEvent> ed_overlay_copy_range(const OverlayList& list, TimeCode from, TimeCode to) {
    Events events = list.events;
    const auto [first, last] = split_range(events, from, to, PastTheEnd::FillWithBlack);
    Events copy(events.begin() + first, events.begin() + last);
    retime(copy);
    // The copy is not normalised; its transitions are fitted when it is inserted into a list.
    return copy;
}

bool ed_overlay_trim_cut(OverlayList& list, TimeCode time, int32_t head_amount, int32_t tail_amount) {
    if (list.events.empty()) return true;
    Events edited = list.events;
    const int incoming = ed_overlay_event_at(list, time).value_or(static_cast<int>(edited.size()) - 1);
    // Taken before anything moves, because both ranges below count from it. With a cut at 100, a
    // head of -10 removes 100 to 110 and a tail of -5 removes 95 to 100.
    const TimeCode cut = edited[incoming].record_in;

    // The head comes first: it changes nothing before the cut.
    if (head_amount > 0) edited[incoming].hold += head_amount;
    if (head_amount < 0) remove_range(edited, cut, cut - head_amount);
    // The first event has no predecessor, so the tail amount is ignored for it.
    if (incoming > 0 && tail_amount > 0) edited[incoming - 1].hold += tail_amount;
    if (incoming > 0 && tail_amount < 0) remove_range(edited, cut + tail_amount, cut);
    return adopt(list, edited);
}

}  // namespace kestrel
