// The passes that restore an EDL's invariants after its events were split, trimmed, removed or added.
#pragma once

#include "edl/store/chains.h"

namespace kestrel {

enum class RebuildRule {
    Editing,   // every Both event is split, and a negative source in starts again at 0
    MainMenu,  // the lists' rule: a Both event stays whole where it starts in time and its source stands
               // alone, a negative source in stays, and transitions are limited afterwards
};

// Closes every chain up from the EDL's start, keeping durations, and splits Both events.
//
//     |--a--|    |--b--|   ->   |--a--|--b--|
void edl_rebuild_record_times(EdlChains& edl, RebuildRule rule = RebuildRule::Editing);

// Whether the event's source runs on from the event before it or into the one after, on either chain.
bool onl_source_continues(const EdlChains& edl, EventIndex index);

// Makes a Both event an audio event, and gives the new video event that takes its place.
EventIndex edl_split_both_event(EdlChains& edl, EventIndex index);

enum class JoinRule {
    Editing,   // freezes stay apart, and black is given its usual source
    Trimming,  // the same, but a freeze marked JoinOnTrim joins the one before it
    Cleaning,  // freezes join each other, and black that joins nothing is left alone
};

// Joins neighbours whose source runs on, and neighbouring black.
//
//     |-5: 100..200-|-5: 200..250-|   ->   |-----5: 100..250-----|
//
// At a gap or overlap it reports "Unclean EDL" and gives false; the joins made so far stay.
bool edl_join_events(EdlChains& edl, JoinRule rule);

// edl_join_events, then edl_recount_next_free and edl_limit_transitions.
bool edl_check_and_join(EdlChains& edl, JoinRule rule = JoinRule::Editing);

// Shortens transitions until each fits the events on both sides and no two overlap.
void edl_limit_transitions(EdlChains& edl);

}  // namespace kestrel
