/*
 * Turns error codes from the table layer into message boxes and keeps the latest code in
 * machine-local state. The hook, the text lookup and outside callers all work on that one report.
 */
#include "ui/program/db_error.h"

#include "base/text.h"
#include "platform/machine/state.h"
#include "ui/boxes/boxes.h"

namespace kestrel {
namespace {

struct DbErrorState {
    DbErrorReport report;
};

}  // namespace

DbErrorReport& sys_db_error_report() {
    return machine_local<DbErrorState>().report;
}

std::string sys_db_error_text(int code) {
    switch (code) {
        case 120: return "Opening File";
        case 160: return "Write error: Disk full";
        case 240: return "File Not Open";
        case 270: return "Illegal Field";
        default: return format_text("Error: %d", code);
    }
}

int sys_db_error_hook(int code) {
    DbErrorReport& report = sys_db_error_report();
    // Recorded before the test of `enabled`, so a silenced error can still be read.
    report.last_error = code;
    if (!report.enabled) return code;
    return static_cast<int>(ui_message_box(kCentred, kCentred, "Database Error", sys_db_error_text(code)));
}

}  // namespace kestrel
