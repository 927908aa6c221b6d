// The mix and overlay lists of an EDL, as text.
#include <string_view>

#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<MixList> mix = ed_mix_parse(text)) ed_mix_text(mix->points);
    ed_overlay_parse(text);
    return 0;
}
