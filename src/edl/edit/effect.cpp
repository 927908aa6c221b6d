/*
 * Puts a transition, fade, freeze or cut on the video event under the record cursor.
 * edl_apply_effect opens a transaction, has prepare_effect split or change events and name the one
 * that takes the transition, stores it there, then limits transitions, checks the chains, commits
 * and makes the undo backup. A failure once the transaction is open returns without a commit, so
 * its destructor takes back the splits and cursor moves made so far.
 */
#include "edl/edit/effect.h"

#include <algorithm>
#include <limits>

#include "edl/store/normalise.h"
#include "edl/undo/undo.h"

namespace kestrel {
namespace {

// Each preparation gives the event that takes the transition, or kNoEvent when the effect is impossible.

EventIndex part_from_cursor(EditState& state, EventIndex index) {
    if (state.edl[index].record_in == state.record_cursor) return index;
    return edl_split_event(state.edl, index, state.record_cursor);
}

// The next transition was rendered from this event's moving or frozen picture.
void set_freeze(EdlChains& edl, EventIndex index, bool freeze) {
    const EventIndex next = edl.next(index, kVideoTrack);
    // True for a freeze being set as well as one being removed, so the old flag has to be read
    // before it is overwritten below.
    if (next != kNoEvent && (freeze || edl[index].freeze)) {
        edl[next].fx_file = 0;
        edl[next].mark = EventMark::None;
    }
    edl[index].freeze = freeze;
}

void blacken(EdlEvent& event) {
    event.roll = kBlackRoll;
    event.freeze = false;
    event.fx_file = 0;
}

int32_t frames_of_black(const EdlEvent& event, int length) {
    // Half the fade is black: length 30 gives 15 frames in a long event and 10 in one of 20. A
    // one-frame event gives 0, and the fade is refused.
    return std::min(length, event.duration()) / 2;
}

EventIndex prepare_fade_out(EditState& state, EventIndex index, int length) {
    const EdlEvent& event = state.edl[index];
    if (event.is_black()) return index;
    const int32_t frames = frames_of_black(event, length);
    if (frames == 0) return kNoEvent;
    // An event recorded from 100 to 200 with length 30 is split at 185, and the dissolve goes onto
    // the black that starts there.
    state.record_cursor = event.record_out - frames;
    const EventIndex black = part_from_cursor(state, index);
    blacken(state.edl[black]);
    return black;
}

EventIndex prepare_fade_in(EditState& state, EventIndex index, int length) {
    EdlEvent& event = state.edl[index];
    // The black is already there, so the event after it takes the dissolve. edl_apply_effect has
    // dealt with closing black, which has no such event.
    if (event.is_black()) return event.video.next;
    const int32_t frames = frames_of_black(event, length);
    if (frames == 0) return kNoEvent;
    state.record_cursor = event.record_in + frames;
    const EventIndex picture = part_from_cursor(state, index);
    blacken(event);
    return picture;
}

// Black that a dissolve of this length covers entirely was made by a fade.
bool is_fade_black(const EdlEvent& event, int dissolve_length) {
    // A dissolve of 30 accepts black of up to 16 frames, one more than a fade of that length
    // makes.
    return event.is_black() && event.duration() - 1 <= dissolve_length / 2;
}

void give_source(EdlEvent& black, const EdlEvent& like, TimeCode play_in) {
    black.play_out = play_in + black.duration();
    black.play_in = play_in;
    black.roll = like.roll;
    black.drop_frame = like.drop_frame;
}

void undo_fade(EdlChains& edl, EdlEvent& event) {
    // Depends on the old dissolve and its length, so this has to run before store_transition makes
    // the event a cut.
    if (event.transition != Transition::Dissolve || event.video.prev == kNoEvent) return;
    EdlEvent& previous = edl[event.video.prev];
    if (is_fade_black(previous, event.length) && previous.transition == Transition::Cut &&
        event.play_in >= previous.duration()) {
        // The black gets the source just before the event's own: with 15 frames of it and a
        // play_in of 115, it now plays from 100.
        give_source(previous, event, event.play_in - previous.duration());
    } else if (is_fade_black(event, event.length)) {
        give_source(event, previous, previous.play_out);
        // The next transition started from black and now starts from a picture, so its file no
        // longer fits.
        if (event.video.next != kNoEvent) edl[event.video.next].fx_file = 0;
    }
}

EventIndex prepare_effect(EditState& state, EventIndex index, EffectKind kind, int length) {
    switch (kind) {
        case EffectKind::Dissolve:
        case EffectKind::Wipe: break;
        case EffectKind::FadeIn: return prepare_fade_in(state, index, length);
        case EffectKind::FadeOut: return prepare_fade_out(state, index, length);
        case EffectKind::Freeze:
            index = part_from_cursor(state, index);
            set_freeze(state.edl, index, true);
            break;
        case EffectKind::Cut:
            set_freeze(state.edl, index, false);
            undo_fade(state.edl, state.edl[index]);
            break;
    }
    return index;
}

void store_transition(EdlChains& edl, EventIndex index, EffectKind kind, int length, int wipe_code) {
    EdlEvent& event = edl[index];
    event.make_cut();
    if (kind != EffectKind::Cut && kind != EffectKind::Freeze) {
        event.transition = kind == EffectKind::Wipe ? Transition::Wipe : Transition::Dissolve;
        event.wipe = kind == EffectKind::Wipe ? static_cast<uint8_t>(wipe_code) : 0;
        event.length = length;
    }
    event.mark = EventMark::None;
    if (event.video.prev != kNoEvent) edl[event.video.prev].mark = EventMark::None;
}

}  // namespace

bool edl_apply_effect(EditState& state, EffectKind kind, int length, int wipe_code) {
    EventIndex index = edl_video_event_at(state.edl, state.record_cursor);
    if (index == kNoEvent) return false;
    length = std::clamp<int>(length, 0, std::numeric_limits<int16_t>::max());

    // Closing black has nothing to fade into.
    if (kind == EffectKind::FadeIn && state.edl[index].is_black() && index == state.edl.tail[kVideoTrack]) {
        kind = EffectKind::Dissolve;
        length = 0;
    }
    EditTransaction edit(state);
    index = prepare_effect(state, index, kind, length);
    if (index == kNoEvent) return false;
    store_transition(state.edl, index, kind, length, wipe_code);
    edl_limit_transitions(state.edl);
    if (!edl_check_and_join(state.edl) || !edit.commit()) return false;
    // Made after the commit, so a refused edit leaves no snapshot.
    edl_undo_backup(state, UndoAction::Effect);
    return true;
}

}  // namespace kestrel
