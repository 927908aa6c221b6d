#include "editor/record/record_command.h"

#include "edl/edit/mix_edits.h"
#include "edl/edit/overlay_edits.h"
#include "edl/edit/record.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "job/messages.h"

namespace kestrel {
namespace {

constexpr std::string_view kCannotRecord = "Cannot Record Event";

bool refused(const EditorState& state, bool check_source = true) {
    if (ed_lift_in_progress(state)) {
        job_message(kCannotRecord, "Lift in Progress");
    } else if (state.trim_active) {
        job_message(kCannotRecord, "Trim in Progress");
    } else if (check_source && (state.current_source < 1 || state.current_source == state.current_edl)) {
        job_message(kCannotRecord, "Illegal Source Number");
    } else {
        return false;
    }
    return true;
}

bool any_video_or_audio_button(const EditState& state) {
    for (int track = kVideoTrack; track <= kAudioTrackLimit; ++track) {
        if (state.record_enable[track]) return true;
    }
    return false;
}

// Without a button of its own a track may still take black, so that it keeps in step.
bool keeps_sync(const EditorState& state) {
    return !state.follow_source && state.settings.keep_sync_on_rec;
}

// Gives false when the track's failure makes the whole press a refusal.
bool press_track(EditorState& state, TimeCode source_position, int track) {
    const bool was_open = state.record_open[track];
    state.last_recorded_event = kNoEvent;
    const RecordResult result = edl_record_on_track(state, source_position, track);
    if (result == RecordResult::Done) {
        if (state.last_recorded_event != kNoEvent) {
            const EdlEvent& event = state.edl[state.last_recorded_event];
            if (!state.follow_source || event.record_in != state.record_cursor)
                state.record_cursor = event.record_out;
        }
        return true;
    }
    if (result == RecordResult::NothingRecorded) return true;
    switch (result) {
        case RecordResult::BeforeStart:
        case RecordResult::Failed: job_message("Edit Error", "Bad Record In"); break;
        case RecordResult::EdlFull:
            job_message("Edit Error", "EDL too full");
            for (int other = kVideoTrack; other <= kAudioTrackLimit; ++other)
                state.record_open[other] = false;
            break;
        default: job_message("Edit Error", "General error"); break;
    }
    return was_open;
}

}  // namespace

bool ed_record_edit(EditorState& state) {
    if (refused(state)) return false;
    const TimeCode source_position = state.source_position;
    bool result = true;
    bool closed = false;
    bool pressed = false;
    for (int track = kVideoTrack; track <= kAudioTrackLimit; ++track) state.record_black[track] = false;

    for (int track = kVideoTrack; track <= kAudioTrackLimit; ++track) {
        if (track > state.edl.audio_track_count) break;
        if (!state.record_enable[track]) {
            if (!keeps_sync(state)) continue;
            state.record_black[track] = true;
        }
        closed = state.record_open[track];
        pressed = true;
        if (!press_track(state, source_position, track)) result = false;
    }
    if (pressed && closed) {
        if (!state.follow_source && state.last_recorded_event != kNoEvent) {
            const EdlEvent& event = state.edl[state.last_recorded_event];
            ed_mix_shift_points(state, event.record_in, event.duration());
        }
        edl_check_and_join(state.edl);
        edl_undo_backup(state, UndoAction::Record);
    }
    return result;
}

RecordPress ed_record_press(EditorState& state) {
    const bool was_open = edl_record_is_open(state);
    if (any_video_or_audio_button(state)) {
        // A refused press must leave the overlay track as it was too.
        if (refused(state)) return RecordPress::Refused;
        if (state.record_enable[kOverlayTrack]) {
            ed_overlay_record(state, false);
        } else if (keeps_sync(state) && state.overlays.end() > state.record_cursor) {
            ed_overlay_record(state, true);
        }
        if (!ed_record_edit(state)) return RecordPress::Refused;
        state.record_pressed = true;
        return was_open ? RecordPress::Recorded : RecordPress::Marked;
    }
    if (state.record_enable[kOverlayTrack]) {
        if (refused(state, false)) return RecordPress::Refused;
        ed_overlay_record(state, true);
        if (keeps_sync(state)) ed_record_edit(state);
        state.record_pressed = true;
        if (state.record_open[kOverlayTrack]) return RecordPress::Marked;
        edl_undo_backup(state, UndoAction::RecordOverlay);
        return RecordPress::Recorded;
    }
    job_message(kCannotRecord, "No Mode Selected");
    return RecordPress::NoTrack;
}

}  // namespace kestrel
