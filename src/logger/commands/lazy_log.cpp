/*
 * Collects a file, a time per take and a slate, and has the take code log the whole file as takes
 * of that length. The file picker comes first, then the form, where each field can be changed
 * until Enter. Nothing is logged after Esc, without a scene log, or for a file without frames.
 * File and slate are kept in the logger's state for the next use, while the time per take starts
 * from its default on each call.
 */
#include "logger/commands/lazy_log.h"

#include "base/text.h"
#include "logger/commands/field_dialogs.h"
#include "logger/play/logger_play.h"
#include "logger/screen/list_moves.h"
#include "logger/state.h"
#include "logger/takes/take_table.h"
#include "media/system_block.h"
#include "ui/boxes/boxes.h"
#include "ui/forms/kinds.h"
#include "ui/forms/layout.h"
#include "ui/forms/named_controls.h"

namespace kestrel {
namespace {

constexpr TimeCode kDefaultTakeLength = 450;
constexpr int kSlateLength = 6;

// The last control ends the dialog.
enum class LazyControl { File, TimePerTake, Slate, Enter, Count };

}  // namespace

void log_lazy_log() {
    LoggerState& running = log_state();
    TimeCode per_take = kDefaultTakeLength;
    FormRecord form{
        .text = "Lazy Log",
        .controls = ui_controls_by_name<LazyControl>(
            {{LazyControl::File, ui_text_field("File to log", running.lazy_file, 3).key('F')},
             {LazyControl::TimePerTake,
              ui_text_field("Time per take", log_digit_timecode(per_take, system_block().rates), 11)
                  .key('T')},
             {LazyControl::Slate, ui_text_field("Slate", running.slate, kSlateLength).key('S')},
             {LazyControl::Enter, ui_button("Enter", 'E')}})};
    // F1 shows the topic of the control under the pointer, so every field gets the same one.
    for (ControlRecord& control : form.controls) control = control.help(kHelpLazy);
    ui_form_build_entry(form);
    // The picker opens before the form is shown. If it is cancelled, the file of the last use
    // stays in the field.
    log_pick_file(form, index_of(LazyControl::File));
    const bool chosen = log_run_fields(form, [&](int field) {
        switch (static_cast<LazyControl>(field)) {
            case LazyControl::File: log_pick_file(form, field); break;
            case LazyControl::TimePerTake: log_edit_time(form, field, per_take); break;
            case LazyControl::Slate: log_edit_text(form, field, kSlateLength); break;
            default: break;
        }
    });
    // Both texts are kept before the test of `chosen`, so they survive Esc too.
    running.lazy_file = form.controls[index_of(LazyControl::File)].text();
    running.slate = form.controls[index_of(LazyControl::Slate)].text();
    if (!chosen || !log_scene_table()) return;
    const int reel = leading_int(running.lazy_file);
    const TimeCode length = log_file_length(reel);
    if (length <= 0) {
        // Takes would end before they start.
        log_message_box(kCentred, kCentred, "Cannot Log File", "The file holds no frames");
        return;
    }
    // Declared outside the block because the result is needed after the busy box has gone.
    RecordNumber first;
    {
        const BusyBox busy("Logging Scene");
        first = log_lazy_takes(log_take_list(), *log_scene_table(), reel, length, per_take, running.slate);
    }
    // Without a first record the list keeps its place and is only drawn again.
    if (first > 0) log_refill(first);
    log_redraw_all();
}

}  // namespace kestrel
