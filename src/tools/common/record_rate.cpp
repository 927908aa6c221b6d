/*
 * Attaches the catalogue just long enough to read the rate, which must happen before it is
 * detached.
 */
#include "tools/common/record_rate.h"

#include "media/catalog.h"
#include "media/system_block.h"

namespace kestrel {

int tool_record_rate() {
    if (catalog_attach() != AttachResult::Attached) return kNtscRate;
    const int rate = system_block().frame_rate();
    catalog_detach();
    return rate;
}

}  // namespace kestrel
