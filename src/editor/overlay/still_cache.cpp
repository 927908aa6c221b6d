/*
 * Keeps track of which still lies in which overlay slot of the board and loads one only when no
 * slot holds it. Each entry of the cache stands for the slot with the same index in kOverlaySlots.
 * A request makes its slot the youngest and ages the others, and a still that is not there
 * replaces the oldest.
 */
#include "editor/overlay/still_cache.h"

#include <algorithm>

#include "base/text.h"
#include "editor/overlay/stills.h"
#include "edl/overlay/overlay_list.h"
#include "engine/board/commands.h"
#include "engine/play_settings.h"
#include "engine/stream/overlay_stream.h"
#include "media/media_names.h"
#include "media/still_file.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kCaptionFont = 1;
constexpr Point kCaptionPlace{40, 25};

struct CachedStill {
    std::optional<int> still;
    int age = 1;
};

struct StillCache {
    std::array<CachedStill, kOverlaySlots.size()> slots;
};

void fill_slot(const OverlaySlot& slot, uint8_t luma) {
    dvi_cmd_fill(slot.luma, kPictureWidth, kPictureWidth, kPictureHeight, luma);
    // Twice the chroma height, since one fill covers both colour planes.
    dvi_cmd_fill(slot.chroma, kChromaWidth, kChromaWidth, 2 * kChromaHeight, kNeutralChroma);
}

void load_slot(int index, int still) {
    const OverlaySlot& slot = kOverlaySlots[index];
    if (still == 0) return fill_slot(slot, kBlackLuma);
    if (still_present(still) && rtv_load_overlay(index, kStillFileBase + still)) return;
    fill_slot(slot, kTransparentLuma);
    // No still at all gives a transparent slot without a caption; only a numbered still that did
    // not load is named.
    if (still == kNoStill) return;
    dvi_cmd_text(kCaptionFont, slot.luma + kCaptionPlace.y * kPictureWidth + kCaptionPlace.x,
                 format_text("Missing Overlay %03d", still), -kBoardTextSize, kCaptionLuma);
}

}  // namespace

void ed_still_cache_reset() {
    machine_local<StillCache>() = {};
}

int ed_still_slot(int still) {
    auto& slots = machine_local<StillCache>().slots;
    auto slot = std::ranges::find(slots, std::optional(still), &CachedStill::still);
    if (slot == slots.end()) slot = std::ranges::max_element(slots, {}, &CachedStill::age);
    const int index = static_cast<int>(slot - slots.begin());
    if (slot->still != still) load_slot(index, still);
    // Ageing comes before the slot's own age is set to 0. From ages 1, 1, 1 a first still takes
    // slot 0 and leaves 0, 2, 2; another takes slot 1 and leaves 1, 0, 3, so slot 2 is next.
    for (CachedStill& each : slots) ++each.age;
    *slot = {.still = still, .age = 0};
    return index;
}

}  // namespace kestrel
