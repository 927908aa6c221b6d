// Tells the user about the errors that the table layer meets, and remembers the last one.
#pragma once

#include <string>

namespace kestrel {

struct DbErrorReport {
    int last_error = -1;
    bool enabled = true;
};

// Round a call that may well fail:  ScopedValue quiet(sys_db_error_report().enabled, false);
DbErrorReport& sys_db_error_report();

// The table layer's error hook. Gives the box's answer, or `code` while the report is off.
int sys_db_error_hook(int code);

std::string sys_db_error_text(int code);

}  // namespace kestrel
