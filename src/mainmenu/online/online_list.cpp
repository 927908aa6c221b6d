/*
 * Turns the editor's events into controller lines, working on a private copy of the EDL so that
 * the caller's stays as it was. If the options ask for a B-roll tape, shots are first moved to it;
 * then matching audio events are joined, and what remains is written out event by event, with an
 * extra cut before a transition. Numbers come last, when the lines are final. The steps share one
 * Work, whose marks run parallel to the event slots, and they find neighbouring shots through the
 * track chains, which must be rebuilt whenever slots are inserted.
 */
#include "mainmenu/online/online_list.h"

#include <algorithm>

namespace kestrel {
namespace {

// In frames, added at both ends of a B-roll copy beyond the transitions it must cover.
constexpr int kBRollHandle = 90;
constexpr int kPreReadExtra = 30;
constexpr char kDropped = 'X';

// The array as the list writer changes it: events are dropped, marked for the B-roll tape, or split.
struct Work {
    // The two mark vectors have one entry per slot, with the same index, so an insertion into
    // edl.slots needs one in both of them.
    EdlChains edl;
    std::vector<char> dropped;
    std::vector<char> b_roll;
    OnlineLists out;
};

// Rounds up, so 30 gives 15 and 31 gives 16. A transition is centred on the editor's cut, and this
// is the part that lies before it.
int half(int length) {
    return (length + 1) / 2;
}

// The reel must match as well as the four times; mode, channel and transition are left to the
// caller.
bool same_times(const EdlEvent& a, const EdlEvent& b) {
    return a.roll == b.roll && a.play_in == b.play_in && a.play_out == b.play_out &&
           a.record_in == b.record_in && a.record_out == b.record_out;
}

int own_track(const EdlEvent& event) {
    return event.mode == EventMode::Audio ? event.channel : kVideoTrack;
}

// An audio channel at or above kChainCount has no chain, so such an event counts as having no
// neighbour.
EventIndex next_on_track(const EdlChains& edl, EventIndex index) {
    const int track = own_track(edl[index]);
    return track < kChainCount ? edl.next(index, track) : kNoEvent;
}

EventIndex prev_on_track(const EdlChains& edl, EventIndex index) {
    const int track = own_track(edl[index]);
    return track < kChainCount ? edl.prev(index, track) : kNoEvent;
}

void reset_marks(Work& work) {
    work.dropped.assign(work.edl.slots.size(), 0);
    work.b_roll.assign(work.edl.slots.size(), 0);
}

// A pair of identical audio events on channels 1 and 2 becomes one line for both; audio on channel 2 that
// matches the video beside it joins that.
void merge_audio_pairs(Work& work) {
    // Just direct neighbours in the array are compared. The first pass looks back from channel 2
    // to channel 1; if that earlier event also carries pictures, it stays Both and becomes channel
    // 7.
    EdlChains& edl = work.edl;
    for (EventIndex i = 2; i < edl.next_free(); ++i) {
        EdlEvent& earlier = edl[i - 1];
        EdlEvent& event = edl[i];
        if (work.dropped[i] || work.dropped[i - 1] || event.mode != EventMode::Audio || event.channel != 2)
            continue;
        if (earlier.mode != EventMode::Video && earlier.channel == 1 && same_times(earlier, event)) {
            earlier.channel = 7;
            work.dropped[i] = kDropped;
        }
    }
    // Runs second, so channel 2 audio already joined to channel 1 is marked dropped and cannot be
    // used again. The bound i + 1 keeps the look ahead inside the used slots.
    for (EventIndex i = 1; i + 1 < edl.next_free(); ++i) {
        EdlEvent& event = edl[i];
        EdlEvent& later = edl[i + 1];
        if (work.dropped[i] || work.dropped[i + 1] || event.mode != EventMode::Audio || event.channel != 2)
            continue;
        if (later.mode == EventMode::Video && same_times(event, later)) {
            later.mode = EventMode::Both;
            later.channel = 2;
            work.dropped[i] = kDropped;
        }
    }
}

void mark_b_rolls(Work& work) {
    EdlChains& edl = work.edl;
    for (EventIndex i = 1; i < edl.next_free(); ++i) {
        const EdlEvent& event = edl[i];
        // A marked event is passed over because it will play from the B-roll tape and no longer
        // shares a reel with its successor. With three shots of reel 5 joined by dissolves, the
        // second is marked and the third stays on reel 5.
        if (work.b_roll[i] || event.mode == EventMode::Audio || onl_is_black(event.roll)) continue;
        const EventIndex next = edl.next(i, kVideoTrack);
        if (next != kNoEvent && edl[next].roll == event.roll && edl[next].dissolves_or_wipes())
            work.b_roll[next] = 1;
    }
}

void split_marked_both_events(Work& work) {
    EdlChains& edl = work.edl;
    for (EventIndex i = 1; i < edl.next_free(); ++i) {
        if (!work.b_roll[i] || edl[i].mode != EventMode::Both) continue;
        // The copy is taken before the event is cut down to video. It carries no B-roll mark, so
        // the sound goes on playing from its own reel as a plain cut.
        EdlEvent audio = edl[i];
        audio.mode = EventMode::Audio;
        audio.channel = kFirstAudioTrack;
        audio.make_cut();
        edl[i].mode = EventMode::Video;
        edl.slots.insert(edl.slots.begin() + i + 1, audio);
        work.b_roll.insert(work.b_roll.begin() + i + 1, 0);
        work.dropped.insert(work.dropped.begin() + i + 1, 0);
        // Steps over the audio event just inserted.
        ++i;
    }
    // The insertions moved later events to new indices, so links built before would point at the
    // wrong ones.
    edl_build_chains(edl);
}

// The shots that a transition joins to another shot of their own reel are copied to the B-roll tape, with
// handles, and played from there.
void prepare_b_rolls(Work& work, int rate) {
    EdlChains& edl = work.edl;
    mark_b_rolls(work);
    split_marked_both_events(work);
    // One hour in frames, 108000 at a rate of 30: the B-roll tape's first copy is recorded from
    // there.
    TimeCode clock = rate * 3600;
    for (EventIndex i = 1; i < edl.next_free(); ++i) {
        if (!work.b_roll[i]) continue;
        EdlEvent& event = edl[i];
        const EventIndex next = edl.next(i, kVideoTrack);
        const int own_length = event.length;
        const int next_length = next == kNoEvent ? 0 : edl[next].length;
        EdlEvent copy = event;
        copy.record_in = clock;
        // A shot from 1000 to 1100 with its own transition of 30 and a following one of 20 is
        // copied from 880 to 1210. Near the start of a reel the copy begins at 0 with a shorter
        // handle.
        copy.play_in = std::max(event.play_in - own_length - kBRollHandle, 0);
        copy.play_out = event.play_out + next_length + kBRollHandle;
        copy.record_out = copy.record_in + copy.duration();
        copy.mode = EventMode::Both;
        copy.channel = 7;
        copy.make_cut();
        // Measured from the copy's real start, so it holds even when that was limited to 0. Both
        // this and frames must be read before event.play_in changes. In the example it is 120, and
        // the first shot then plays from 108120.
        const TimeCode into_copy = event.play_in - copy.play_in;
        const int32_t frames = event.duration();
        event.roll = kBRollReel;
        event.play_in = clock + into_copy;
        event.play_out = event.play_in + frames;
        clock += copy.duration();
        work.out.b_rolls.push_back(copy);
    }
    // Sorting is harmless to the events that play from the tape, because each copy keeps the
    // record times given to it above.
    std::stable_sort(work.out.b_rolls.begin(), work.out.b_rolls.end(),
                     [](const EdlEvent& a, const EdlEvent& b) {
                         return a.roll != b.roll ? a.roll < b.roll : a.play_in < b.play_in;
                     });
}

// Leaves out what the options exclude; gives false for an event that makes no line.
bool filter_event(EdlEvent& event, const OnlineEdlOptions& options) {
    // An event with both pictures and sound is reduced to the half that is wanted. With both
    // options off nothing is left: what the first test turns into video, the second rejects. The
    // black test comes last so that it also sees events just reduced to audio.
    if (!options.audio) {
        if (event.mode == EventMode::Audio) return false;
        event.mode = EventMode::Video;
    }
    if (!options.video) {
        if (event.mode == EventMode::Video) return false;
        event.mode = EventMode::Audio;
    }
    return !(options.leave_out_black_audio && event.mode == EventMode::Audio && onl_is_black(event.roll));
}

void add(Work& work, const EdlEvent& event, bool outgoing) {
    work.out.lines.push_back({event, outgoing});
    work.out.lines.back().event.fx_file = 0;
}

// The shot before a transition ends where the transition begins, on a line of its own.
void add_outgoing_line(Work& work, EventIndex index, const EdlEvent& incoming,
                       const OnlineEdlOptions& options) {
    // Needs incoming.record_in already moved back to the start of the transition, and
    // incoming.length unchanged.
    const EventIndex previous = prev_on_track(work.edl, index);
    if (previous == kNoEvent) return;
    const int h = half(incoming.length);
    EdlEvent line = work.edl[previous];
    // Black is counted from its own beginning: 100 frames after a cut, before a transition of 30,
    // give 100 - 15 = 85. A freeze stays on its one frame; other shots end h frames before their
    // play_out.
    if (onl_is_black(line.roll)) {
        const int own = line.dissolves_or_wipes() ? half(line.length) : 0;
        line.play_out = line.play_out - line.play_in + own - h;
    } else if (line.freeze) {
        line.play_out = line.play_in;
    } else {
        line.play_out = line.play_out - h;
    }
    line.play_out = std::max(line.play_out, 0);
    line.play_in = line.play_out;
    line.record_in = line.record_out = incoming.record_in;
    // The sound of such a shot has its own line from add_event_lines, so this cut is for pictures
    // alone.
    if (line.mode != EventMode::Audio) line.mode = EventMode::Video;
    line.make_cut();
    if (options.effects == SpecialEffectOption::PreRead && line.roll == incoming.roll &&
        !onl_is_black(line.roll))
        line.roll = kPreReadReel;
    add(work, line, true);
}

void add_event_lines(Work& work, EventIndex index, const OnlineEdlOptions& options) {
    EdlChains& edl = work.edl;
    // A copy, so that neighbours still find the editor's times in the array when they look back at
    // this event.
    EdlEvent event = edl[index];
    if (!filter_event(event, options)) return;
    event.fx_file = 0;
    const EventIndex next = next_on_track(edl, index);
    const bool next_blends = next != kNoEvent && edl[next].dissolves_or_wipes();
    // Controllers get the transition on the picture line; the sound keeps its full, unshifted
    // times as a cut. The remainder takes off a reference mark, so reel 1005 is written as 5.
    if (event.mode == EventMode::Both && (event.dissolves_or_wipes() || next_blends)) {
        EdlEvent audio = event;
        audio.roll %= 1000;
        audio.mode = EventMode::Audio;
        audio.make_cut();
        add(work, audio, false);
        event.mode = EventMode::Video;
    }
    if (event.dissolves_or_wipes()) {
        // With a transition of 30, a shot with play_in 300 and record_in 1000 starts at 285 and
        // 985. A freeze gains its extra frames at the end, as its first frame must not change. The
        // outgoing cut is added before the event's own line.
        const int h = half(event.length);
        if (event.freeze)
            event.play_out += h;
        else
            event.play_in = std::max(event.play_in - h, 0);
        event.record_in = std::max(event.record_in - h, 0);
        add_outgoing_line(work, index, event, options);
    }
    if (next_blends) {
        // The shot normally ends where the next transition starts, 15 frames early for a length of
        // 30. For pre-read from the same reel it runs on instead, 15 + 30 = 45 frames past its
        // end.
        const int hn = half(edl[next].length);
        const bool same_reel = !onl_is_black(event.roll) && edl[next].roll == event.roll;
        if (options.effects == SpecialEffectOption::PreRead && same_reel) {
            event.play_out += hn + kPreReadExtra;
            event.record_out += hn + kPreReadExtra;
        } else {
            event.play_out -= hn;
            event.record_out -= hn;
            // Written to the array, not to the copy, so that the next event's own line carries the
            // mark. Reel 5 becomes 1005, and the test against the offset keeps a marked reel from
            // being marked twice.
            if (same_reel && event.roll < kBRollReferenceOffset)
                edl[next].roll = event.roll + kBRollReferenceOffset;
        }
    }
    add(work, event, false);
}

// The number moves on after a line that has frames and is not an outgoing cut, so a cut and the
// transition it prepares share one number, such as 002 and 002.
void number_lines(std::vector<OnlineLine>& lines) {
    int counter = 1;
    for (OnlineLine& line : lines) {
        line.event.number = counter;
        if (!line.outgoing && line.event.play_in < line.event.play_out) ++counter;
    }
}

}  // namespace

OnlineLists onl_build_lines(const EdlChains& edl, const OnlineEdlOptions& options, int rate) {
    Work work{.edl = edl};
    // Chains and marks must be ready before the steps below. The B-roll step comes before the
    // merge because it inserts slots and rebuilds the chains.
    edl_build_chains(work.edl);
    reset_marks(work);
    if (options.effects == SpecialEffectOption::BRollEdl) prepare_b_rolls(work, rate);
    if (options.video && options.audio) merge_audio_pairs(work);
    for (EventIndex i = 1; i < work.edl.next_free(); ++i) {
        if (!work.dropped[i]) add_event_lines(work, i, options);
    }
    number_lines(work.out.lines);
    for (std::size_t i = 0; i < work.out.b_rolls.size(); ++i)
        work.out.b_rolls[i].number = static_cast<int>(i) + 1;
    // A member of a local is not moved by a plain return, so std::move saves copying both vectors.
    return std::move(work.out);
}

}  // namespace kestrel
