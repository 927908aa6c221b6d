/*
 * Gives access to the logger's single state record, kept per machine; the other accessors return
 * parts of it, so a change through one is seen by all.
 */
#include "logger/state.h"

#include "logger/commands/menu_bar.h"
#include "logger/takes/take_table.h"
#include "platform/machine/state.h"
#include "ui/forms/kinds.h"

namespace kestrel {

LoggerState& log_state() {
    return machine_local<LoggerState>();
}

LoggerSettings& log_settings() {
    return log_state().settings;
}

LoggerLayout& log_layout() {
    return log_state().layout;
}

TakeListState& log_take_list() {
    return log_state().takes;
}

std::optional<Table>& log_scene_table() {
    return log_state().scenes;
}

Controls log_scroll_bar() {
    // Points into the table's storage, so fetch it again after the table changes size.
    return {log_state().table.data() + kScrollBarFirst, ScrollBarPartCount};
}

}  // namespace kestrel
