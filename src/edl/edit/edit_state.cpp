/*
 * Answers questions about the track buttons and the record cursor, and lets an edit be taken back
 * whole. EditTransaction copies the document, cursor and changes flag when it is made; commit() or
 * roll_back() ends it once, and the destructor rolls back one that is still open.
 */
#include "edl/edit/edit_state.h"

#include <algorithm>
#include <utility>

namespace kestrel {

std::vector<int> edl_enabled_tracks(const EditState& state) {
    std::vector<int> tracks;
    for (int track = kVideoTrack; track <= state.edl.audio_track_count; ++track) {
        if (state.record_enable[track]) tracks.push_back(track);
    }
    return tracks;
}

std::vector<int> edl_enabled_audio_tracks(const EditState& state) {
    std::vector<int> tracks = edl_enabled_tracks(state);
    std::erase(tracks, kVideoTrack);
    return tracks;
}

bool edl_record_is_open(const EditState& state) {
    return state.record_open != PerTrack<bool>{};
}

bool edl_source_at_record_cursor(EditState& state) {
    const std::vector<int> tracks = edl_enabled_tracks(state);
    const EventIndex index =
        edl_event_at(state.edl, state.record_cursor, tracks.empty() ? kVideoTrack : tracks[0]);
    state.current_source = index == kNoEvent ? kBlackRoll : state.edl[index].roll;
    state.source_position = index == kNoEvent ? 0 : state.edl[index].source_at(state.record_cursor);
    return index != kNoEvent;
}

void edl_clamp_record_cursor(EditState& state) {
    // The lower bound is applied last, so start wins when the end minus one lies below it. With
    // start 0 and end 100 the cursor goes no further than 99.
    state.record_cursor = std::max(std::min(state.record_cursor, edl_end(state.edl) - 1), state.edl.start);
}

EditTransaction::EditTransaction(EditState& state)
    : state_(state),
      document_(state),
      record_cursor_(state.record_cursor),
      changes_made_(state.changes_made) {}

EditTransaction::~EditTransaction() {
    roll_back();
}

bool EditTransaction::commit() {
    if (finished_) return false;
    if (std::ssize(edl_events_by_time(state_.edl)) > kMaxEdlEvents) {
        roll_back();
        return false;
    }
    finished_ = true;
    return true;
}

void EditTransaction::roll_back() {
    if (std::exchange(finished_, true)) return;
    // Assigns only the EdlDocument part; the buttons, record marks and undo ring keep what the
    // edit left in them.
    static_cast<EdlDocument&>(state_) = std::move(document_);
    state_.record_cursor = record_cursor_;
    state_.changes_made = changes_made_;
    // The index may belong to an event that the restored chains do not have.
    state_.last_recorded_event = kNoEvent;
}

}  // namespace kestrel
