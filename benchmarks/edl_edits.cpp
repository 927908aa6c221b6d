// An EDL of 990 events, as long lists grow: how long an edit with its snapshot takes, and loading it.
#include <vector>

#include "edl/edit/edit_state.h"
#include "edl/edit/record.h"
#include "edl/storage/load_save.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "figure.h"
#include "job/job_files.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kEventCount = 990;
constexpr int kEdlNumber = 12;

// Cuts of 40 frames between the reels, on video and two audio tracks, with mix points and overlays.
EditState long_edl() {
    EditState state;
    std::vector<EdlEvent> events;
    for (int i = 0; i < kEventCount; ++i) {
        const int track = i % 3;
        const int32_t length = 40 + i % 7;
        // The events take the three tracks in turn, 330 on each, with lengths from 40 to 46
        // frames. The record position is given as 0 here, and edl_rebuild_record_times runs once
        // the whole list is assigned.
        events.push_back(edl_cut_event(track, 1 + i % 20, 100 * i, 0, length));
    }
    edl_assign(state.edl, events);
    edl_rebuild_record_times(state.edl);
    // Each audio track gets 99 mix points. The last, at 99 * 137 = 13563, still falls within the
    // track's 330 events, which average 43 frames and so come to about 14,190.
    for (int track = 1; track <= 2; ++track) {
        for (int i = 1; i < 100; ++i)
            ed_mix_insert_point(state.mix[track], {.position = 137 * i, .level = 60}, true);
    }
    std::vector<OverlayEvent> overlays;
    for (int i = 0; i < 100; ++i) overlays.push_back({.still = 1 + i % 50, .in_travel = 5, .hold = 90});
    ed_overlay_insert(state.overlays, 0, overlays);
    return state;
}

// Inserts 25 frames on video and audio 1 in the middle, as the record command does.
bool record_in_the_middle(EditState& state) {
    state.record_enable = {};
    state.record_enable[kVideoTrack] = state.record_enable[1] = true;
    state.current_source = 7;
    state.record_cursor = edl_end(state.edl) / 2 + 3;
    // Opened before the first change to the list and committed only when all four recordings and
    // the check have succeeded. The early returns leave it uncommitted.
    EditTransaction edit(state);
    for (TimeCode position : {500, 525}) {
        for (int track : {kVideoTrack, 1}) {
            if (edl_record_on_track(state, position, track) != RecordResult::Done) return false;
        }
    }
    if (!edl_check_and_join(state.edl) || !edit.commit()) return false;
    return edl_undo_backup(state, UndoAction::Record);
}

void edl_edits() {
    TestWorkstation workstation;
    if (!job_create_files()) return figure_failed("Make a job");
    EditState state = long_edl();
    if (!edl_save_from_editor(state, kEdlNumber)) return figure_failed("Save an EDL of 990 events");

    constexpr int kRuns = 21;
    // Every run gets a copy of its own, made before the timing starts. Recording again into the
    // same state would measure a list that grows from run to run.
    std::vector<EditState> copies(kRuns, state);
    int run = 0;
    bool recorded = true;
    // The call stands before the && so that it runs even after a failure, while one failure keeps
    // the result false. The index stays in range because median_ms calls the work exactly kRuns
    // times.
    const double edit_ms =
        median_ms(kRuns, [&] { recorded = record_in_the_middle(copies[run++]) && recorded; });
    // An EDL of 990 events has its next free entry at 991, as the check after loading expects.
    // Here it must be 995, so the recording has to add four entries.
    if (!recorded || copies.back().edl.next_free() != kEventCount + 5) {
        return figure_failed("Record into an EDL of 990 events");
    }
    figure_at_most("Record into an EDL of 990 events, with its snapshot", edit_ms, 1.3, "ms");

    bool loaded = true;
    const double load_ms =
        median_ms(kRuns, [&] { loaded = edl_load_into_editor(state, kEdlNumber) && loaded; });
    if (!loaded || state.edl.next_free() != kEventCount + 1)
        return figure_failed("Load an EDL of 990 events");
    figure_at_most("Load an EDL of 990 events, with its mix and overlays", load_ms, 2.6, "ms");
}
KESTREL_BENCHMARK(edl_edits);

}  // namespace
}  // namespace kestrel
