/*
 * Applies mix edits to the audio tracks and carries envelopes between places through one text file
 * per track. The functions taking an EditState loop over tracks and leave the work on a single
 * envelope to the functions taking a MixList.
 */
#include "edl/edit/mix_edits.h"

#include "base/text.h"
#include "edl/mix/mix_file.h"
#include "edl/undo/undo.h"
#include "job/file_batch.h"

namespace kestrel {
namespace {

std::string lift_file_name(int track) {
    return format_text("AUD%1dLIFT.MIX", track);
}

}  // namespace

void ed_mix_shift_points(EditState& state, TimeCode position, int32_t delta) {
    for (int track : edl_enabled_audio_tracks(state)) ed_mix_shift_points(state.mix[track], position, delta);
}

void ed_mix_remove_point(EditState& state) {
    // Each track looks up its own point, so the points removed may lie at different times.
    for (int track : edl_enabled_audio_tracks(state)) {
        ed_mix_unlink_point(state.mix[track], ed_mix_point_before(state.mix[track], state.record_cursor));
    }
    edl_undo_backup(state, UndoAction::RemoveMixPoint);
}

void ed_mix_clear_to_end(EditState& state) {
    for (int track : edl_enabled_audio_tracks(state))
        ed_mix_clear_from(state.mix[track], state.record_cursor);
    edl_undo_backup(state, UndoAction::ClearMixToEnd);
}

// Saves every audio track of the EDL, enabled or not, while loading reads only the enabled ones.
bool ed_mix_lift_save(const EditState& state, TimeCode position, int32_t length) {
    FileBatch batch;
    for (int track = kFirstAudioTrack; track <= state.edl.audio_track_count; ++track) {
        batch.add_text(lift_file_name(track),
                       ed_mix_text(ed_mix_copy_range(state.mix[track], position, length)));
    }
    return batch.commit();
}

// A missing or unreadable file stops the loop with earlier tracks already pasted, so the caller
// has to roll back.
bool ed_mix_lift_load(EditState& state, TimeCode position, int32_t length) {
    for (int track : edl_enabled_audio_tracks(state)) {
        const std::optional<std::string> text = dos_read_text(lift_file_name(track));
        const auto points = text ? ed_mix_parse_points(*text) : std::nullopt;
        if (!points || !ed_mix_paste_range(state.mix[track], position, length, *points)) return false;
    }
    return true;
}

}  // namespace kestrel
