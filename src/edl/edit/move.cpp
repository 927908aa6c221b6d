/*
 * Moves, copies and flips blocks of events together with their mix and overlays. The first call of
 * edl_lift_to_clipboard takes the block: events go to state.move_block, envelopes and overlays to
 * files. The next call places it at the cursor. Changes to the EDL run inside an EditTransaction,
 * and the block is dropped only after it has been placed, so a failed placing can be tried again.
 */
#include "edl/edit/move.h"

#include <algorithm>
#include <numeric>

#include "edl/edit/lift.h"
#include "edl/edit/mix_edits.h"
#include "edl/edit/record.h"
#include "edl/overlay/overlay_file.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "job/messages.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

using Events = std::vector<EdlEvent>;

constexpr std::string_view kOverlayClipFile = "MOVE.OVL";

// Placing may split an event on every track.
constexpr EventIndex kLastFreeSlotForPaste = 994;

constexpr std::string_view kTooFull = "EDL too full";
constexpr std::string_view kSplitFails = "Split Fails ";
constexpr std::string_view kCopyFails = " Copy Fails ";
constexpr std::string_view kSyncFails = " Sync Fails ";
constexpr std::string_view kMoveFails = " Move Fails ";

// Gives false so that a caller can report and leave in one statement.
bool move_error(std::string_view text) {
    job_message("Move Error", text);
    return false;
}

bool move_error(EditTransaction& edit, std::string_view text) {
    edit.roll_back();
    return move_error(text);
}

// Gives the length of one track's part of the block, which is less than the block's when the track
// ended inside the range.
int32_t total_duration(const Events& events) {
    return std::accumulate(events.begin(), events.end(), 0,
                           [](int32_t sum, const EdlEvent& event) { return sum + event.duration(); });
}

// Only transitions that lie wholly inside the range keep their rendering.
Events edl_block_copy_range(const EdlChains& edl, TimeCode from, TimeCode to, int track) {
    Events events;
    for (EventIndex index : edl_track_events(edl, track)) {
        const EdlEvent& whole = edl[index];
        EdlEvent piece = whole;
        piece.record_in = std::max(whole.record_in, from);
        piece.record_out = std::min(whole.record_out, to);
        // Events outside the range come out empty or negative after the clipping and are skipped.
        if (piece.record_in >= piece.record_out) continue;
        // An event at 100-200 copied over 150-180 gives a piece of 30 frames that starts with the
        // picture shown at 150.
        piece.play_in = whole.picture_at(piece.record_in);
        piece.play_out = piece.play_in + (piece.record_out - piece.record_in);
        piece.mark = EventMark::None;
        // The first piece loses its rendering even when it is uncut, as the event it comes from is
        // not in the block.
        if (events.empty() || piece.record_out != whole.record_out) piece.fx_file = 0;
        events.push_back(piece);
    }
    return events;
}

// The padding lets a block be placed behind the track's end. Each event is then linked behind the
// one before it, still with the record times of its old place, until the rebuild gives it new
// ones.
void edl_block_paste(EdlChains& edl, TimeCode time, int track, const Events& events) {
    edl_pad_with_black(edl, time, track);
    EventIndex after = edl_event_ending_at(edl, time, track);
    for (EdlEvent event : events) {
        event.put_on_track(track);
        after = edl_new_event(edl, event, after);
        edl[after].fx_file = event.fx_file;
    }
    edl_rebuild_record_times(edl);
}

bool ed_overlay_copy_to_clip(const EditState& state, const MarkedRange& range) {
    if (!state.record_enable[kOverlayTrack]) return true;
    const std::vector<OverlayEvent> clip = ed_overlay_copy_range(state.overlays, range.start, range.end());
    return dos_write_text(kOverlayClipFile, ed_overlay_text(clip));
}

bool ed_overlay_paste(EditState& state, TimeCode time, int32_t length) {
    if (!state.record_enable[kOverlayTrack]) return true;
    const OverlayFile clip = ed_overlay_read(kOverlayClipFile);
    // The clip has to be as long as the block, or later overlays would move by another amount than
    // the tracks.
    if (clip.fault != OverlayFault::None || clip.list.end() != length) return false;
    // When overwriting, the old overlays are taken out first, so that the insertion fills the
    // space they leave.
    if (state.follow_source && !ed_overlay_lift_range(state.overlays, time, length, OverlayLift::Remove)) {
        return false;
    }
    return ed_overlay_insert(state.overlays, time, clip.list.events);
}

// The block is collected in a local and handed to the state last, so a failure on the way never
// leaves a half-filled block held.
bool take_block(EditState& state, BlockChoice choice) {
    MarkedRange range = edl_marked_range(state);
    if (range.length == 0) return false;
    // The cursor cannot be put behind the EDL's last frame, so a range that stops on it takes it. Every track
    // takes the same range, or the tracks after a placed block would slip against each other.
    if (range.end() == edl_end(state.edl) - 1) ++range.length;

    MoveBlock block{.tracks = {}, .length = range.length};
    // Tracks start as excluded, and only the enabled ones are let in.
    block.excluded.fill(true);
    for (int track : edl_enabled_tracks(state)) {
        // The range has already been lengthened where needed, so Exact only clips it to the
        // track's end.
        const TimeCode end = edl_range_end(state.edl, range.end(), track, LastFrame::Exact);
        block.excluded[track] = false;
        block.tracks[track] = edl_block_copy_range(state.edl, range.start, end, track);
    }
    // The envelopes and overlays must be saved before a Move takes them out of the state.
    if (!ed_mix_lift_save(state, range.start, range.length) || !ed_overlay_copy_to_clip(state, range)) {
        return move_error(kCopyFails);
    }
    if (choice == BlockChoice::Move) {
        EditTransaction edit(state);
        if (!edl_take_out_range(state, range.start, range.length, LastFrame::Exact) || !edit.commit()) {
            return move_error(edit, kSplitFails);
        }
        edl_compact(state.edl);
        state.changes_made = true;
        // When overwriting, black fills the old place and the cursor goes behind it. Otherwise the
        // later material has closed up to range.start. A Copy leaves the cursor alone.
        state.record_cursor = state.follow_source ? range.end() : range.start;
    }
    state.move_block = std::move(block);
    state.move_block_held = true;
    return true;
}

bool place_events(EditState& state, TimeCode time) {
    for (int track = kVideoTrack; track <= state.edl.audio_track_count; ++track) {
        const Events& events = state.move_block.tracks[track];
        // Tracks that gave nothing are neither cut nor padded.
        if (events.empty()) continue;
        // A track that ended inside the range gave fewer frames, and replaces only as many.
        if (state.follow_source) {
            if (!edl_remove_range(state.edl, time, total_duration(events), track, LastFrame::Exact)) {
                return false;
            }
            // The paste looks for the event that ends at time, so the gap must be closed first.
            edl_rebuild_record_times(state.edl);
        }
        edl_block_paste(state.edl, time, track, events);
    }
    return edl_check_and_join(state.edl);
}

bool place_block(EditState& state) {
    // Tested before anything is changed, so there is nothing to roll back.
    if (state.edl.next_free() > kLastFreeSlotForPaste) return move_error(kTooFull);
    const TimeCode time = edl_placing_point(state);
    const int32_t length = state.move_block.length;

    EditTransaction edit(state);
    // An insertion first makes room in the envelopes, and the saved points are then laid over that
    // room. When overwriting, they go straight over the old ones.
    if (!state.follow_source) ed_mix_shift_points(state, time, length);
    if (!ed_mix_lift_load(state, time, length) || !ed_overlay_paste(state, time, length)) {
        return move_error(edit, kMoveFails);
    }
    if (!place_events(state, time)) return move_error(edit, kSyncFails);
    if (!edit.commit()) return move_error(kTooFull);

    state.record_cursor = time;
    edl_undo_backup(state, UndoAction::LiftMoveCopy);
    edl_cancel_move(state);
    return true;
}

// Both ranges are copied before either is pasted, as the first paste overwrites what the second
// track needs.
bool exchange_mix(MixList& first, MixList& second, const MarkedRange& range) {
    const std::vector<VolumePoint> from_first = ed_mix_copy_range(first, range.start, range.length);
    const std::vector<VolumePoint> from_second = ed_mix_copy_range(second, range.start, range.length);
    return ed_mix_paste_range(first, range.start, range.length, from_second) &&
           ed_mix_paste_range(second, range.start, range.length, from_first);
}

Events cut_out(EdlChains& edl, const MarkedRange& range, int track) {
    // A track that ends inside the range is filled up with black, so both tracks give exactly
    // range.length frames.
    edl_pad_with_black(edl, range.end(), track);
    const Events events = edl_block_copy_range(edl, range.start, range.end(), track);
    edl_remove_range(edl, range.start, range.length, track, LastFrame::Exact);
    edl_rebuild_record_times(edl);
    return events;
}

}  // namespace

// With a block held, choice is not looked at. A failed taking also ends the marking.
bool edl_lift_to_clipboard(EditState& state, BlockChoice choice) {
    if (state.move_block_held) return place_block(state);
    if (take_block(state, choice)) return true;
    edl_cancel_move(state);
    return false;
}

bool edl_flip_tracks(EditState& state) {
    MarkedRange range = edl_marked_range(state);
    const std::vector<int> tracks = edl_enabled_audio_tracks(state);
    if (range.length == 0 || tracks.size() < 2) return false;
    const int first = tracks[0];
    const int second = tracks[1];

    // Both tracks give up the same frames, or what follows on one of them would slip.
    EdlChains& edl = state.edl;
    // The longer of the two tracks decides: with ends at 400 and 500, a range that stops on 499 is
    // lengthened to 500.
    if (range.end() == std::max(edl_track_end(edl, first), edl_track_end(edl, second)) - 1) ++range.length;

    EditTransaction edit(state);
    if (!exchange_mix(state.mix[first], state.mix[second], range)) return move_error(edit, kMoveFails);
    // Both stretches are cut out before either is pasted, so each paste finds its track closed up
    // at range.start.
    const Events from_first = cut_out(edl, range, first);
    const Events from_second = cut_out(edl, range, second);
    edl_block_paste(edl, range.start, first, from_second);
    edl_block_paste(edl, range.start, second, from_first);
    if (!edl_check_and_join(edl) || !edit.commit()) return move_error(edit, kTooFull);

    state.record_cursor = range.start;
    edl_undo_backup(state, UndoAction::FlipTracks);
    return true;
}

// lift_mark keeps its value, and the files written for the block stay on disk.
void edl_cancel_move(EditState& state) {
    state.lift_pending = false;
    state.move_block_held = false;
    state.move_block = {};
}

}  // namespace kestrel
