// Lazy Log: a captured file cut into takes of one length under one slate.
#pragma once

namespace kestrel {

// Asks for the file, the time per take and the slate, logs the takes and shows the first of them.
void log_lazy_log();

}  // namespace kestrel
