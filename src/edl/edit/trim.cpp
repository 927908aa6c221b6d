#include "edl/edit/trim.h"

#include <algorithm>

#include "edl/edit/lift.h"
#include "edl/edit/mix_edits.h"
#include "edl/edit/overlay_edits.h"
#include "edl/edit/record.h"
#include "edl/source/reel_length.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "job/messages.h"

namespace kestrel {
namespace {

// The amounts lengthen their events when positive.
struct CutTrim {
    EventIndex outgoing = kNoEvent;
    EventIndex incoming = kNoEvent;
    int32_t head = 0;
    int32_t tail = 0;
};

enum class TrimOutcome { Done, Abandoned, BackToPanel };

TrimOutcome refuse(EditTransaction& edit, std::string_view title, std::string_view text) {
    edit.roll_back();
    job_message(title, text);
    return TrimOutcome::Abandoned;
}

// The new piece and its event are joined afterwards; the later one's mark lets that happen to a freeze too.
EventIndex insert_piece(EdlChains& edl, const EdlEvent& like, TimeCode time, TimeCode source_in,
                        int32_t length, int track) {
    const EventIndex piece = edl_insert_event(edl, time, source_in, length, track, like.roll);
    edl[piece].freeze = like.freeze;
    edl[piece].drop_frame = like.drop_frame;
    return piece;
}

// A freeze holds the frame that the panel showed at its new in-point, whichever way its head moved.
bool trim_head(EdlChains& edl, EventIndex incoming, int32_t amount, int track) {
    EdlEvent& event = edl[incoming];
    if (amount < 0 && !edl_remove_range(edl, event.record_in, -amount, track, LastFrame::Exact)) return false;
    if (amount < 0 && event.freeze) {
        event.play_in -= amount;
        event.play_out -= amount;
    }
    if (amount > 0) {
        insert_piece(edl, event, event.record_in, event.play_in - amount, amount, track);
        if (track == kVideoTrack) event.mark = EventMark::JoinOnTrim;
    }
    edl_rebuild_record_times(edl);
    return true;
}

bool trim_tail(EdlChains& edl, EventIndex outgoing, int32_t amount, int track) {
    const EdlEvent& event = edl[outgoing];
    if (amount < 0 && !edl_remove_range(edl, event.record_out + amount, -amount, track, LastFrame::Exact)) {
        return false;
    }
    if (amount > 0) {
        const EventIndex piece = insert_piece(edl, event, event.record_out, event.play_out, amount, track);
        if (track == kVideoTrack) edl[piece].mark = EventMark::JoinOnTrim;
    }
    edl_rebuild_record_times(edl);
    return true;
}

// A track that has no cut at that time takes the whole change at the head of the event there.
bool trim_track(EdlChains& edl, TimeCode cut, int32_t head, int32_t tail, int track) {
    const EventIndex incoming = edl_event_at(edl, cut, track);
    const EventIndex outgoing = incoming == kNoEvent ? edl.tail[track] : edl.prev(incoming, track);
    if (outgoing == kNoEvent || edl[outgoing].record_out < cut) {
        return incoming == kNoEvent || trim_head(edl, incoming, head + tail, track);
    }
    if (incoming == kNoEvent) {
        edl_insert_black(edl, cut, cut + head, track);
    } else if (!trim_head(edl, incoming, head, track)) {
        return false;
    }
    return trim_tail(edl, outgoing, tail, track);
}

bool trim_all_tracks(EditState& state, const CutTrim& trim) {
    const TimeCode cut = state.edl[trim.incoming].record_in;
    ed_mix_shift_points(state, cut + 1, trim.head);
    ed_mix_shift_points(state, cut + std::min(trim.tail, -1), trim.tail);
    if (state.record_enable[kOverlayTrack] &&
        !ed_overlay_trim_cut(state.overlays, cut, trim.head, trim.tail)) {
        return false;
    }
    for (int track : edl_enabled_tracks(state)) {
        if (!trim_track(state.edl, cut, trim.head, trim.tail, track)) return false;
    }
    state.record_cursor = cut + trim.tail;
    return edl_check_and_join(state.edl, JoinRule::Trimming);
}

// The source frames that follow the events that end at the cut, on the least of the enabled tracks; nothing
// when no file limits them. A freeze needs only its first frame.
std::optional<int32_t> source_after_cut(const EditState& state, const CutTrim& trim, int main_track) {
    const EdlChains& edl = state.edl;
    const TimeCode cut = edl[trim.incoming].record_in;
    std::optional<int32_t> least;
    for (int track : edl_enabled_tracks(state)) {
        const EventIndex outgoing = track == main_track ? trim.outgoing : edl_event_at(edl, cut - 1, track);
        if (outgoing == kNoEvent || edl[outgoing].record_out != cut || edl[outgoing].freeze) continue;
        const std::optional<int32_t> frames = edl_reel_frame_count(edl[outgoing].roll, track);
        if (frames) least = std::min(least.value_or(*frames), *frames - edl[outgoing].play_out);
    }
    return least;
}

// The most that the heads at the cut can grow before some enabled track runs out of source before frame 0.
// A track whose event runs on through the cut takes the tail's frames at its head too.
int32_t source_before_cut(const EditState& state, const CutTrim& trim) {
    const EdlChains& edl = state.edl;
    const TimeCode cut = edl[trim.incoming].record_in;
    int32_t least = edl[trim.incoming].play_in;
    for (int track : edl_enabled_tracks(state)) {
        const EventIndex incoming = edl_event_at(edl, cut, track);
        if (incoming == kNoEvent || edl[incoming].is_black()) continue;
        const bool runs_through = edl[incoming].record_in < cut;
        least = std::min(least, edl[incoming].play_in - (runs_through ? trim.tail : 0));
    }
    return std::max(least, 0);
}

// Keeps the amounts inside the two events, if the user agrees, and the outgoing tail inside its file at any
// rate, as the incoming heads are kept at their first frames; false when the question is dismissed.
bool limit_amounts(const EditState& state, CutTrim& trim, int main_track, std::optional<EditAnswer>& answer) {
    const EdlEvent& incoming = state.edl[trim.incoming];
    const bool has_outgoing = trim.outgoing != kNoEvent;
    const int32_t outgoing_frames = has_outgoing ? state.edl[trim.outgoing].duration() : 0;
    if (!has_outgoing) trim.tail = 0;
    trim.head = std::min(trim.head, source_before_cut(state, trim));

    const std::optional<int32_t> source_left =
        has_outgoing ? source_after_cut(state, trim, main_track) : std::nullopt;
    const bool past_source = source_left && trim.tail > 0 && trim.tail > *source_left;
    const bool past_incoming = -trim.head > incoming.duration();
    const bool past_outgoing = -trim.tail > outgoing_frames;
    if (!past_incoming && !past_outgoing && !past_source) return true;
    if (!answer) answer = state.hooks.ask_yes_no("Past End of Event", "Shorten Trim?");
    if (answer == EditAnswer::Dismissed) return false;
    if (past_source) trim.tail = std::max(*source_left, 0);
    if (answer == EditAnswer::Yes) {
        if (past_incoming) trim.head = -incoming.duration();
        if (past_incoming) trim.tail = std::min(trim.tail, incoming.duration());
        if (past_outgoing) trim.tail = -outgoing_frames;
        if (past_outgoing) trim.head = std::min(trim.head, outgoing_frames);
    }
    return true;
}

bool affects_sync(const EditState& state, const CutTrim& trim) {
    for (int track = 0; track < kChainCount; ++track) {
        const bool left_behind =
            !state.record_enable[track] && edl_event_at(state.edl, state.record_cursor, track) != kNoEvent;
        if (left_behind) return trim.head + trim.tail != 0;
    }
    return false;
}

// The opposite trim at the far end of the event that now follows the cut.
std::optional<CutTrim> slide_trim(const EditState& state, const CutTrim& first, int track) {
    const EventIndex event = edl_event_at(state.edl, state.record_cursor, track);
    if (event == kNoEvent || state.edl.next(event, track) == kNoEvent) return std::nullopt;
    return CutTrim{event, state.edl.next(event, track), -first.tail, -first.head};
}

TrimOutcome apply_trim(EditState& state, CutTrim trim, TrimChoice choice, int track) {
    EditTransaction edit(state);
    if (!edl_room_for_event(state.edl)) return refuse(edit, "Cannot Trim", "EDL is too full");

    std::optional<EditAnswer> shorten;
    if (!limit_amounts(state, trim, track, shorten)) return TrimOutcome::Abandoned;
    if (choice == TrimChoice::Trim && affects_sync(state, trim) &&
        state.hooks.ask_yes_no("Warning: Trim affects sync!", "Complete Trim?") != EditAnswer::Yes) {
        return TrimOutcome::BackToPanel;
    }
    if (!trim_all_tracks(state, trim)) return refuse(edit, "Trim Error", "Trim Fails");

    if (choice == TrimChoice::Slide) {
        const TimeCode cursor = state.record_cursor;
        std::optional<CutTrim> far_end = slide_trim(state, trim, track);
        if (!far_end) return refuse(edit, "Cannot Slide", "");
        if (!limit_amounts(state, *far_end, track, shorten)) return TrimOutcome::Abandoned;
        if (!trim_all_tracks(state, *far_end)) return refuse(edit, "Trim Error", "Trim Fails");
        state.record_cursor = cursor;
    }
    return edit.commit() ? TrimOutcome::Done : refuse(edit, "Cannot Trim", "EDL is too full");
}

TrimPoints starting_points(const EdlChains& edl, EventIndex outgoing, EventIndex incoming) {
    TrimPoints points;
    points.in_reel = edl[incoming].roll;
    points.in_point = points.in_origin = edl[incoming].play_in;
    points.out_reel = outgoing == kNoEvent ? kBlackRoll : edl[outgoing].roll;
    points.out_point = points.out_origin = outgoing == kNoEvent ? -1 : edl[outgoing].play_out - 1;
    return points;
}

}  // namespace

bool edl_trim_apply(EditState& state) {
    const std::vector<int> tracks = edl_enabled_tracks(state);
    if (tracks.empty()) return ed_overlay_trim(state);
    const int track = tracks.front();
    if (state.edl.head[track] == kNoEvent) return false;

    state.record_cursor = std::min(state.record_cursor, edl_track_end(state.edl, track) - 1);
    const EventIndex incoming = edl_event_at(state.edl, state.record_cursor, track);
    if (incoming == kNoEvent) return false;
    const EventIndex outgoing = state.edl.prev(incoming, track);

    TrimPoints points = starting_points(state.edl, outgoing, incoming);
    TrimOutcome outcome = TrimOutcome::BackToPanel;
    for (bool first = true; outcome == TrimOutcome::BackToPanel; first = false) {
        if (!first && state.hooks.trim_apply_toggle) state.hooks.trim_apply_toggle();
        const TrimChoice choice = state.hooks.trim_panel(points);
        if (choice == TrimChoice::Cancel) return false;
        outcome = apply_trim(state, {outgoing, incoming, points.head_amount(), points.tail_amount()}, choice,
                             track);
    }
    if (outcome == TrimOutcome::Done) edl_undo_backup(state, UndoAction::Trim);
    return outcome == TrimOutcome::Done;
}

}  // namespace kestrel
