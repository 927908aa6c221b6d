/*
 * Runs the tidying passes as menu commands. run_pass asks for the EDL, keeps a busy box up during
 * the pass and shows the failure text if the pass returns false; the commands differ only in their
 * texts and the pass they hand over.
 */
#include "mainmenu/passes/clean_commands.h"

#include <functional>

#include "dialogs/edl_picker.h"
#include "job/desttape.h"
#include "mainmenu/passes/clean.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

void run_pass(std::string_view title, std::string_view busy_text, std::string_view failure,
              const std::function<bool(int)>& pass) {
    const std::optional<int> edl = edl_select_dialog({.title = std::string(title), .kind = EdlListKind::All});
    if (!edl) return;
    bool done = false;
    {
        // The inner block ends the box's life before a failure message is put up.
        const BusyBox busy(busy_text);
        done = pass(*edl);
    }
    if (!done) ui_message_box("File Error", failure);
}

// An EDL without an entry in the tape list counts as non-drop, and so is joined and paired when
// cleaned.
bool is_drop_frame_edl(int edl_number) {
    const std::optional<DestTapeEntry> entry = edl_desttape_find(edl_number);
    return entry && entry->is_drop_frame();
}

}  // namespace

void onl_clean_command() {
    run_pass("Select EDL to Clean", "Cleaning EDL", "Clean Fails",
             [](int edl) { return onl_clean_edl(edl, is_drop_frame_edl(edl)); });
}

void onl_color_frame_command() {
    run_pass("Select EDL to Color Frame", "Color Framing EDL", "Color Frame Fails", onl_color_frame_edl);
}

void onl_clean_and_color_frame_command() {
    run_pass("Select EDL to Color Frame", "Color Framing EDL", "Color Frame Fails", onl_color_frame_to_tapes);
}

}  // namespace kestrel
