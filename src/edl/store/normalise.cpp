/*
 * Lays the events of each chain end to end, joins neighbours that belong together and trims
 * transitions to fit. Rebuilding walks a chain from the EDL's start and gives each event the time
 * where the one before it ended. Joining walks the same chains in pairs and stops at the first
 * pair whose record times do not meet, so after an edit that moved times the rebuild has to come
 * first. Transitions are fitted last, because their limits depend on the final durations and
 * neighbours.
 */
#include "edl/store/normalise.h"

#include <array>

#include "base/text.h"
#include "job/messages.h"

namespace kestrel {
namespace {

void restart_source(EdlEvent& event, TimeCode play_in) {
    // The out-point goes first: duration() reads both points, so moving play_in earlier would
    // change the length being kept.
    event.play_out = play_in + event.duration();
    event.play_in = play_in;
}

// Pieces of one freeze hold the same frame.
bool holds_same_frame(const EdlEvent& previous, const EdlEvent& current) {
    return previous.freeze && current.freeze && previous.play_in == current.play_in;
}

// Freezes stay apart while editing, but for the pieces of a trim. Cleaning joins the pieces of one freeze,
// and never two freezes of different frames, which would change the picture of the second.
bool may_join(const EdlEvent& previous, const EdlEvent& current, JoinRule rule) {
    if (previous.roll != current.roll || previous.mode != current.mode) return false;
    if (previous.freeze != current.freeze) return false;
    if (current.freeze && rule == JoinRule::Cleaning) return holds_same_frame(previous, current);
    if (current.freeze) {
        if (rule != JoinRule::Trimming || current.mark != EventMark::JoinOnTrim) return false;
    }
    // The rolls already match here, so black after black joins even where its source times do not
    // run on.
    return previous.play_out == current.play_in || current.is_black();
}

// The later event absorbs the earlier one.
void edl_join_neighbours(EdlChains& edl, EventIndex previous_index, EventIndex current_index, int track) {
    // A copy, because its transition and rendered file are still needed around the unlinking
    // below.
    const EdlEvent previous = edl[previous_index];
    EdlEvent& current = edl[current_index];
    if (holds_same_frame(previous, current)) {
        // A freeze shows the frame at play_in, so the joined event must grow at its out-point
        // instead.
        current.play_out += previous.duration();
    } else {
        // Only black gets here with source times that do not meet. With 20 frames before 30, the
        // later event first becomes 170..200, and taking 20 off its in-point gives 150..200, 50
        // frames from the usual start of black.
        if (previous.play_out != current.play_in)
            restart_source(current, kBlackSourceIn + previous.duration());
        current.play_in -= previous.duration();
    }
    current.record_in = previous.record_in;
    current.drop_frame = current.drop_frame || previous.drop_frame;
    current.clear_mark();

    const bool takes_transition = current.transition == Transition::Cut;
    if (takes_transition) {
        current.transition = previous.transition;
        current.wipe = previous.wipe;
        current.length = previous.length;
    }
    edl_unlink_event(edl, previous_index, track);
    // A Both event stands on two chains, so the absorbed one has to leave the other chain as well.
    if (current.mode == EventMode::Both) {
        edl_unlink_event(edl, previous_index, track == kVideoTrack ? kFirstAudioTrack : kVideoTrack);
    }
    // The rendered file stays good only if it came along with the earlier event's transition. A
    // transition of the later event's own now sits at an earlier record_in.
    current.fx_file = takes_transition ? previous.fx_file : 0;
}

bool join_track(EdlChains& edl, int track, JoinRule rule) {
    // The later event of a pair survives, so a run of pieces folds forward into its last one as
    // the walk goes on.
    for (EventIndex current : edl_track_events(edl, track)) {
        const EventIndex previous = edl.prev(current, track);
        if (previous == kNoEvent) continue;
        if (edl[previous].is_black() && rule != JoinRule::Cleaning)
            restart_source(edl[previous], kBlackSourceIn);
        if (edl[previous].record_out != edl[current].record_in) {
            job_message("Unclean EDL", format_text(" EDL is bad at Ev: %4d ", current));
            return false;
        }
        if (may_join(edl[previous], edl[current], rule)) edl_join_neighbours(edl, previous, current, track);
    }
    return true;
}

void shorten_transition(EdlEvent& event, int32_t length) {
    event.length = length;
    // The file was rendered for the old length.
    event.fx_file = 0;
}

void fit_next_transition(const EdlEvent& event, EdlEvent& next) {
    if (!next.dissolves_or_wipes()) return;
    // Half of a transition lies on each side of the cut, hence twice the duration. Say this event
    // runs 100..120 with a 10-frame transition of its own, and the next has 40: that passes here,
    // but would begin at 100, before 105, so it is cut to 2 * (120 - 105) = 30.
    if (next.length > 2 * event.duration()) shorten_transition(next, 2 * event.duration());
    const TimeCode own_transition_end = event.record_in + event.length / 2;
    if (next.record_in - next.length / 2 < own_transition_end) {
        shorten_transition(next, 2 * (next.record_in - own_transition_end));
    }
}

}  // namespace

EventIndex edl_split_both_event(EdlChains& edl, EventIndex index) {
    // Copied before the unlinking, so that video.prev still names the event the new one has to
    // follow.
    EdlEvent picture = edl[index];
    picture.put_on_track(kVideoTrack);
    edl_unlink_event(edl, index, kVideoTrack);
    edl[index].freeze = false;
    return edl_new_event(edl, picture, picture.video.prev);
}

bool onl_source_continues(const EdlChains& edl, EventIndex index) {
    const EdlEvent& event = edl[index];
    // The audio side is looked at only when the video side has a neighbour there, as the lists have it.
    if (event.video.prev > 0) {
        if (edl[event.video.prev].play_out == event.play_in) return true;
        if (event.audio.prev > 0 && edl[event.audio.prev].play_out == event.play_in) return true;
    }
    // After the event the roles change over: here the audio link decides whether the video side is
    // looked at.
    if (event.audio.next > 0) {
        if (edl[event.audio.next].play_in == event.play_out) return true;
        if (event.video.next > 0 && edl[event.video.next].play_in == event.play_out) return true;
    }
    return false;
}

namespace {

// The main menu walks the first sound track before the pictures, so that a Both event has its sound's time
// when the picture chain reaches it.
constexpr std::array<int, kChainCount> kMainMenuOrder = {1, kVideoTrack, 2, 3, 4, 5, 6};

bool splits(const EdlChains& edl, EventIndex index, int track, TimeCode time, RebuildRule rule) {
    const EdlEvent& event = edl[index];
    if (event.mode != EventMode::Both) return false;
    if (rule == RebuildRule::Editing) return true;
    // record_in was set by the walk of audio 1. If the sound starts at 200 and the picture chain
    // has only reached 190, one event cannot hold both times.
    return track == kVideoTrack && (event.record_in != time || onl_source_continues(edl, index));
}

}  // namespace

void edl_rebuild_record_times(EdlChains& edl, RebuildRule rule) {
    for (int order = 0; order < kChainCount; ++order) {
        const int track =
            rule == RebuildRule::MainMenu ? kMainMenuOrder[static_cast<std::size_t>(order)] : order;
        TimeCode time = edl.start;
        for (EventIndex index : edl_track_events(edl, track)) {
            // The split gives back the video event, which suits the chain being walked: one rule
            // splits on the video track alone, and the other walks video first, leaving no Both
            // event for audio 1.
            EdlEvent& event =
                edl[splits(edl, index, track, time, rule) ? edl_split_both_event(edl, index) : index];
            if (event.play_in < 0 && rule == RebuildRule::Editing) restart_source(event, 0);
            event.record_in = time;
            time += event.duration();
            event.record_out = time;
        }
    }
    if (rule == RebuildRule::MainMenu) edl_limit_transitions(edl);
}

bool edl_join_events(EdlChains& edl, JoinRule rule) {
    for (int track = 0; track < kChainCount; ++track) {
        if (!join_track(edl, track, rule)) return false;
    }
    return true;
}

bool edl_check_and_join(EdlChains& edl, JoinRule rule) {
    if (!edl_join_events(edl, rule)) return false;
    edl_recount_next_free(edl);
    edl_limit_transitions(edl);
    return true;
}

void edl_limit_transitions(EdlChains& edl) {
    for (EventIndex index : edl_track_events(edl, kVideoTrack)) {
        EdlEvent& event = edl[index];
        // The first event has no picture before it to mix from. A fade-out needs none and stays.
        if (event.video.prev == kNoEvent && event.dissolves_or_wipes()) event.make_cut();
        if (event.length > 2 * event.duration()) shorten_transition(event, 2 * event.duration());
        if (event.length < 0) event.length = 0;
        // This event's own length is settled by now, so the next one is fitted against its final
        // value.
        if (event.video.next != kNoEvent) fit_next_transition(event, edl[event.video.next]);
        const bool needs_length = event.dissolves_or_wipes() || event.transition == Transition::FadeOut;
        if (needs_length && event.length < 1) event.make_cut();
    }
}

}  // namespace kestrel
