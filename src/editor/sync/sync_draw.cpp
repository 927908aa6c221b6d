/*
 * Draws the two counters: it picks the tracks, measures each as the EDL stands, corrects the
 * figure for the pending edit and paints either the text or an empty box.
 */
#include "editor/screen/layout.h"
#include "editor/screen/styles.h"
#include "editor/sync/sync_counter.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"

namespace kestrel {

void ed_sync_counter_box(int slot, int track, int32_t offset) {
    const EditorState& state = ed_state();
    const UiRect& box = ed_layout().sync_counters[slot];
    // Track 0 marks an unused slot and has to stop here, because the pending corrections index the
    // button arrays by track without a range check.
    const std::string text =
        track == 0 ? std::string()
                   : ed_sync_text(track, ed_sync_pending_offset(state, track, offset), ed_frame_rate());
    if (text.empty()) {
        ui_paint_rect(box.grown(2), ui_style_back(kStyleEmptyCounter));
    } else {
        ui_draw_label_box(box, text, kStyleSyncCounter);
    }
}

void ed_sync_counter_draw() {
    const EditorState& state = ed_state();
    if (state.record_quiet_screen || (ed_single_screen() && ed_paged_list_is_up())) return;
    const std::array<int, 2> tracks = ed_sync_tracks(state);
    for (int slot = 0; slot < 2; ++slot)
        ed_sync_counter_box(slot, tracks[slot], ed_sync_offset(state, tracks[slot]));
}

}  // namespace kestrel
