#include "editor/record/record_command.h"

#include "edl/edit/mix_edits.h"
#include "edl/edit/overlay_edits.h"
#include "edl/edit/record.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "job/messages.h"
#include "platform/machine/state.h"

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

// What one track's press left for the whole press.
enum class TrackPress { Pressed, Recorded, Refused, Full };

TrackPress press_track(EditorState& state, TimeCode source_position, int track) {
    const bool was_open = state.record_open[track];
    state.last_recorded_event = kNoEvent;
    const RecordResult result = edl_record_on_track(state, source_position, track);
    switch (result) {
        case RecordResult::Done:
            if (state.last_recorded_event != kNoEvent) {
                const EdlEvent& event = state.edl[state.last_recorded_event];
                if (!state.follow_source || event.record_in != state.record_cursor)
                    state.record_cursor = event.record_out;
            }
            return was_open ? TrackPress::Recorded : TrackPress::Pressed;
        case RecordResult::NothingRecorded: return TrackPress::Pressed;
        case RecordResult::EdlFull: return TrackPress::Full;
        case RecordResult::BeforeStart:
        case RecordResult::Failed: job_message("Edit Error", "Bad Record In"); break;
        default: job_message("Edit Error", "General error"); break;
    }
    return was_open ? TrackPress::Pressed : TrackPress::Refused;
}

// The EDL as the marking press found it and as it left it: a closing press that records nothing takes
// back the black that the marks padded the tracks with, unless something else changed the EDL meanwhile.
struct MarkedDocument {
    EdlDocument before;
    EdlDocument after;
};

MarkedDocument& marked_document() {
    return machine_local<MarkedDocument>();
}

bool video_or_audio_open(const EditState& state) {
    for (int track = kVideoTrack; track <= kAudioTrackLimit; ++track) {
        if (state.record_open[track]) return true;
    }
    return false;
}

enum class EditResult { Done, Refused, Full };

EditResult record_edit(EditorState& state) {
    if (refused(state)) return EditResult::Refused;
    const TimeCode source_position = state.source_position;
    bool result = true;
    bool closed = false;
    bool pressed = false;
    bool recorded = false;
    bool full = false;
    if (!video_or_audio_open(state)) marked_document().before = state;
    for (int track = kVideoTrack; track <= kAudioTrackLimit; ++track) state.record_black[track] = false;

    EditTransaction edit(state);
    for (int track = kVideoTrack; track <= kAudioTrackLimit && !full; ++track) {
        if (track > state.edl.audio_track_count) break;
        if (!state.record_enable[track]) {
            if (!keeps_sync(state)) continue;
            state.record_black[track] = true;
        }
        closed = state.record_open[track];
        pressed = true;
        switch (press_track(state, source_position, track)) {
            case TrackPress::Recorded: recorded = true; break;
            case TrackPress::Refused: result = false; break;
            case TrackPress::Full: full = true; break;
            case TrackPress::Pressed: break;
        }
    }
    // The tracks take the press together or not at all, so that they stay in sync.
    if (full || !edit.commit()) {
        job_message("Edit Error", "EDL too full");
        state.record_open = {};
        return EditResult::Full;
    }
    const EditResult done = result ? EditResult::Done : EditResult::Refused;
    if (!pressed) return done;
    if (!closed) {
        marked_document().after = state;
        return done;
    }
    if (!recorded) {
        if (static_cast<const EdlDocument&>(state) == marked_document().after)
            static_cast<EdlDocument&>(state) = marked_document().before;
        return done;
    }
    if (!state.follow_source && state.last_recorded_event != kNoEvent) {
        const EdlEvent& event = state.edl[state.last_recorded_event];
        ed_mix_shift_points(state, event.record_in, event.duration());
    }
    edl_check_and_join(state.edl);
    edl_undo_backup(state, UndoAction::Record);
    return done;
}

}  // namespace

bool ed_record_edit(EditorState& state) {
    return record_edit(state) == EditResult::Done;
}

RecordPress ed_record_press(EditorState& state) {
    const bool was_open = edl_record_is_open(state);
    if (any_video_or_audio_button(state)) {
        // A refused press must leave the overlay track as it was too.
        if (refused(state)) return RecordPress::Refused;
        const OverlayList overlays = state.overlays;
        if (state.record_enable[kOverlayTrack]) {
            ed_overlay_record(state, false);
        } else if (keeps_sync(state) && state.overlays.end() > state.record_cursor) {
            ed_overlay_record(state, true);
        }
        const EditResult edit = record_edit(state);
        // A full EDL takes none of the press, the overlay's included.
        if (edit == EditResult::Full) state.overlays = overlays;
        if (edit != EditResult::Done) return RecordPress::Refused;
        state.record_pressed = true;
        return was_open ? RecordPress::Recorded : RecordPress::Marked;
    }
    if (state.record_enable[kOverlayTrack]) {
        if (refused(state, false)) return RecordPress::Refused;
        const OverlayList overlays = state.overlays;
        ed_overlay_record(state, true);
        // The black that keeps the other tracks in sync goes in with the overlay, or nothing does.
        if (keeps_sync(state) && record_edit(state) == EditResult::Full) {
            state.overlays = overlays;
            return RecordPress::Refused;
        }
        state.record_pressed = true;
        if (state.record_open[kOverlayTrack]) return RecordPress::Marked;
        edl_undo_backup(state, UndoAction::RecordOverlay);
        return RecordPress::Recorded;
    }
    job_message(kCannotRecord, "No Mode Selected");
    return RecordPress::NoTrack;
}

}  // namespace kestrel
