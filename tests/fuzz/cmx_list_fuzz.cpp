// Edit controllers' lists as the import reads them: every event line, and the EDL built from them, walked
// track by track and in record order.
#include <string_view>

#include "edl/store/chains.h"
#include "mainmenu/transfer/cmx_import.h"

using namespace kestrel;

namespace {

constexpr int kRates[] = {25, 30};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int rate : kRates) {
        std::optional<EdlChains> edl = onl_build_imported_edl(onl_parse_cmx_list(text, rate));
        if (!edl) continue;
        for (int track = 0; track < kChainCount; ++track) edl_track_events(*edl, track);
        edl_events_by_time(*edl);
        edl_end(*edl);
    }
    return 0;
}
