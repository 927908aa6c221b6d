#include "editor/screen/layout.h"
#include "editor/screen/styles.h"
#include "editor/sync/sync_counter.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"

namespace kestrel {

void ed_sync_counter_draw() {
    const EditorState& state = ed_state();
    if (state.record_quiet_screen || (ed_single_screen() && ed_paged_list_is_up())) return;
    const std::array<int, 2> tracks = ed_sync_tracks(state);
    for (int slot = 0; slot < 2; ++slot) {
        const UiRect& box = ed_layout().sync_counters[slot];
        const int32_t offset =
            ed_sync_pending_offset(state, tracks[slot], ed_sync_offset(state, tracks[slot]));
        const std::string text =
            tracks[slot] == 0 ? std::string() : ed_sync_text(tracks[slot], offset, ed_frame_rate());
        if (text.empty()) {
            ui_paint_rect(box.grown(2), ui_style_back(kStyleEmptyCounter));
        } else {
            ui_draw_label_box(box, text, kStyleSyncCounter);
        }
    }
}

}  // namespace kestrel
