// Faults of a drive itself, such as a missing disk: noting them, and telling the user.
#pragma once

#include "platform/dos/error.h"

namespace kestrel {

// Notes critical errors until the end of the block.
class CriticalErrorWatch {
public:
    CriticalErrorWatch() { sys_crit_error_hook(); }
    ~CriticalErrorWatch() { sys_crit_error_unhook(); }
    CriticalErrorWatch(const CriticalErrorWatch&) = delete;
    CriticalErrorWatch& operator=(const CriticalErrorWatch&) = delete;
};

// Shows the critical error noted since the last call; false when there was none.
bool menu_dos_error_box();

}  // namespace kestrel
