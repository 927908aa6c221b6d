#include "edl/storage/load_save.h"

#include <utility>

#include "edl/edit/record.h"
#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"
#include "edl/storage/edl_table.h"
#include "edl/storage/save_journal.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "job/desttape.h"
#include "job/messages.h"

namespace kestrel {
namespace {

constexpr std::string_view kCannotSave = "Cannot Save EDL";

EdlDocument empty_document(const EditState& state) {
    return {.edl = {.start = state.edl.start, .audio_track_count = state.edl.audio_track_count},
            .mix = {},
            .overlays = {}};
}

bool read_events(EdlChains& edl, int edl_number) {
    std::optional<std::vector<EdlEvent>> events = edl_db_read_all(edl_table_name(edl_number));
    if (!events) return false;
    std::erase_if(*events, [](const EdlEvent& event) { return event.duration() <= 0; });
    edl_assign(edl, *events);
    edl_rebuild_record_times(edl);
    edl_check_and_join(edl);
    edl_compact(edl);

    // Splitting the Both events may have made more than could be saved again.
    if (edl.next_free() - 1 <= kMaxEdlEvents) return true;
    job_message("Cannot Load EDL", "EDL too large");
    return false;
}

void edl_after_load(EditState& state, EdlDocument document, int edl_number) {
    static_cast<EdlDocument&>(state) = std::move(document);
    state.current_edl = edl_number;
    state.record_cursor = state.edl.start;
    state.undo.oldest = 0;
    edl_undo_backup(state, edl_number == 0 ? UndoAction::NewEdl : UndoAction::LoadEdl);
    state.changes_made = false;
}

bool report_save_failure() {
    job_message(kCannotSave, dos_error_text(dos_last_error()));
    return false;
}

bool delete_files(int edl_number) {
    if (!edl_fileset_delete(edl_table_name(edl_number))) return report_save_failure();
    return edl_desttape_remove(edl_number);
}

// Every file is written under its pending name before any takes its place, so that a full disk or a crash
// leaves the EDL saved before, whole, or the new one.
bool write_files(const EditState& state, int edl_number) {
    // A captured reel's EDL keeps its kind of time code for as long as it keeps its number.
    const char flag = edl_number == state.current_edl ? menu_desttape_flag(edl_number) : kEditedTape;
    const std::optional<std::string> tapes = edl_desttape_text(edl_number, flag);
    if (!tapes) return false;
    const std::string table = edl_table_name(edl_number);
    SaveJournal journal{.path = edl_journal_name(table), .written = {}, .removed = {table + ".NDX"}};
    bool written = edl_journal_add_text(journal, kDestTapeList, *tapes);
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit && written; ++track) {
        written = edl_journal_add_text(journal, ed_mix_file_name(track, edl_number),
                                       ed_mix_text(state.mix[track].points));
    }
    written = written && edl_journal_add_text(journal, ed_overlay_file_name(edl_number),
                                              ed_overlay_text(state.overlays.events));
    // The table is the last file that needs room.
    if (!written) {
        edl_journal_abandon(journal);
        return report_save_failure();
    }
    journal.written.push_back(table + ".DBF");
    if (!edl_db_save(state.edl, edl_pending_name(table + ".DBF"))) {
        edl_journal_abandon(journal);
        return false;
    }
    return edl_journal_commit(journal) || report_save_failure();
}

}  // namespace

bool edl_load_into_editor(EditState& state, int edl_number) {
    EdlDocument document = empty_document(state);
    if (!read_events(document.edl, edl_number)) return false;

    // A damaged mix or overlay list costs only its own track; a failed read, the load.
    std::optional<AudioMix> mix = ed_mix_load(edl_number, document.edl.audio_track_count);
    if (!mix) return false;
    document.mix = std::move(*mix);
    std::optional<OverlayList> overlays = ed_overlay_list_load(edl_number);
    if (!overlays) return false;
    document.overlays = std::move(*overlays);

    edl_after_load(state, std::move(document), edl_number);
    return true;
}

void edl_start_new(EditState& state) {
    edl_after_load(state, empty_document(state), 0);
}

bool edl_save_from_editor(EditState& state, int edl_number) {
    if (edl_number < 0 || edl_number > kBlackRoll) {
        job_message(kCannotSave, "Illegal EDL Number");
        return false;
    }
    EditTransaction edit(state);
    ed_overlay_normalise(state.overlays);
    if (edl_is_empty(state.edl)) edl_fill_black_to(state.edl, state.overlays.end());
    edl_compact(state.edl);

    const bool saved = edl_is_empty(state.edl) ? delete_files(edl_number) : write_files(state, edl_number);
    if (!saved || !edit.commit()) return false;
    state.current_edl = edl_number;
    state.changes_made = false;
    edl_undo_note_saved(state, edl_number);
    return true;
}

}  // namespace kestrel
