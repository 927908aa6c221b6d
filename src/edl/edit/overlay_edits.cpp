/*
 * Records, trims and sets transitions on the overlay track, whose events are stills or black held
 * for a number of frames. Recording and trimming work on a copy of the list and put it into the
 * state only when every step has succeeded, so a full list changes no overlay. Setting a
 * transition changes the event in place.
 */
#include "edl/edit/overlay_edits.h"

#include <algorithm>
#include <limits>

#include "edl/edit/record.h"
#include "edl/undo/undo.h"
#include "job/messages.h"

namespace kestrel {
namespace {

// A still has no frames to count, so the panel's points start here and can move both ways.
constexpr TimeCode kStillTrimOrigin = 1000;

bool report_full_list() {
    job_message("Edit Error", "Too many overlays");
    return false;
}

TrimPoints starting_points(const OverlayList& list, int incoming) {
    TrimPoints points{.overlay = true, .in_reel = list.events[incoming].still};
    points.in_point = points.in_origin = kStillTrimOrigin;
    points.out_reel = incoming > 0 ? list.events[incoming - 1].still : kNoStill;
    // The first event has nothing before the cut, which is shown by an out point of -1.
    points.out_point = points.out_origin = incoming > 0 ? kStillTrimOrigin : -1;
    return points;
}

// The opposite trim at the far end of the event that follows the cut, when another event follows there.
bool slide_far_end(OverlayList& list, TimeCode cut, int32_t head, int32_t tail) {
    const std::optional<int> event = ed_overlay_event_at(list, cut);
    if (!event || *event + 1 == std::ssize(list.events)) return true;
    // The amounts change sides as well as sign. With a tail of 5 the event before the cut gains 5
    // frames, and the event behind the far end gives up 5 at its start, so later overlays keep
    // their times.
    return ed_overlay_trim_cut(list, list.events[*event].record_out, -tail, -head);
}

}  // namespace

// The first press only stores the marks, and the second closes them even when the span turns out
// empty.
bool ed_overlay_record(EditState& state, bool move_cursor) {
    state.record_open[kOverlayTrack] = !state.record_open[kOverlayTrack];
    if (state.record_open[kOverlayTrack]) {
        state.record_source_in[kOverlayTrack] = state.source_position;
        state.record_record_in[kOverlayTrack] = state.record_cursor;
        state.record_reel[kOverlayTrack] = state.current_source;
        return true;
    }
    const RecordSpan span = edl_marked_span(state, state.source_position, kOverlayTrack);
    if (span.length == 0) return true;

    const bool enabled = state.record_enable[kOverlayTrack];
    // The still is the one marked by the first press, but whether the source is a still is read at
    // the second.
    const OverlayEvent event{
        .still = enabled && state.source_is_still ? state.record_reel[kOverlayTrack] : kNoStill,
        .hold = span.length};
    OverlayList list = state.overlays;
    // Nothing is replaced when inserting or when the button is off; the new event then pushes the
    // later ones back.
    const int32_t replaced = enabled && state.follow_source ? span.length : 0;
    if (!ed_overlay_lift_range(list, span.record_in, replaced, OverlayLift::Remove) ||
        !ed_overlay_insert(list, span.record_in, {&event, 1})) {
        return report_full_list();
    }
    state.overlays = std::move(list);
    state.changes_made = true;
    // After 25 frames marked forwards from 100 the cursor goes to 125. Marked backwards, the span
    // is 75-100 and the cursor goes to its start, 75.
    if (move_cursor) state.record_cursor = span.record_in + (span.ends_at_mark ? 0 : span.length);
    return true;
}

bool ed_overlay_set_transition(EditState& state, EffectKind kind, int length, int wipe_code) {
    const std::optional<int> index = ed_overlay_event_at(state.overlays, state.record_cursor);
    if (!index) return false;
    OverlayEvent& event = state.overlays.events[*index];
    length = std::clamp<int>(length, 0, std::numeric_limits<int16_t>::max());
    const auto set = [&](int transition, int in_length, int out_length) {
        event.transition = transition;
        event.in_length = in_length;
        event.out_length = out_length;
    };
    // Code 57 is pattern 7 run backwards: the remainder gives the pattern, and
    // kOverlayWipeReversed is added to it.
    const int direction = wipe_code >= kWipePatternCount ? kOverlayWipeReversed : 0;
    switch (kind) {
        case EffectKind::Dissolve: set(kOverlayDissolve, length, 0); break;
        case EffectKind::Wipe: set(wipe_code % kWipePatternCount + direction, length, 0); break;
        // A fade in keeps the out length and a fade out keeps the in length, so one event can have
        // both.
        case EffectKind::FadeIn: set(kOverlayFade, length, event.out_length); break;
        case EffectKind::FadeOut: set(kOverlayFade, event.in_length, length); break;
        case EffectKind::Cut:
        case EffectKind::Freeze: set(kOverlayCut, 0, 0); break;
    }
    ed_overlay_normalise(state.overlays);
    state.changes_made = true;
    return true;
}

bool ed_overlay_trim(EditState& state) {
    OverlayList list = state.overlays;
    if (list.events.empty()) return false;
    // A cursor behind the last overlay counts as being on its last frame, so in a list with events
    // one is always found.
    const int incoming = *ed_overlay_event_at(list, std::min(state.record_cursor, list.end() - 1));
    const TimeCode cut = list.events[incoming].record_in;

    TrimPoints points = starting_points(list, incoming);
    const TrimChoice choice = state.hooks.trim_panel(points);
    if (choice == TrimChoice::Cancel) return false;
    const int32_t head = points.head_amount();
    const int32_t tail = incoming > 0 ? points.tail_amount() : 0;

    if (!ed_overlay_trim_cut(list, cut, head, tail)) return report_full_list();
    // The first trim has moved the cut by tail, so the event is looked up at its new place.
    if (choice == TrimChoice::Slide && !slide_far_end(list, cut + tail, head, tail))
        return report_full_list();
    state.overlays = std::move(list);
    // The cursor moves along with the cut, but not below 0.
    state.record_cursor = std::max(state.record_cursor + tail, 0);
    edl_undo_backup(state, UndoAction::TrimOverlay);
    return true;
}

}  // namespace kestrel
