/*
 * Picks the image that stands for a transition and draws it from an image set loaded on the first
 * draw. One set is held at a time: a draw in the other size frees the held one and loads its own
 * file.
 */
#include "editor/timeline/transition_icons.h"

#include "platform/dos/path.h"
#include "platform/machine/state.h"
#include "ui/draw/image_set.h"

namespace kestrel {
namespace {

constexpr int kPatternsPerDirection = 50;

struct TransitionIcons {
    int set = kNoImageSet;
    bool large = false;
};

TransitionIcons& icons() {
    return machine_local<TransitionIcons>();
}

// Loading makes a set current: the one that was stays so.
int icon_set(bool large) {
    TransitionIcons& held = icons();
    if (held.set != kNoImageSet && held.large == large) return held.set;
    ed_timeline_release_icons();
    const int current = ui_iss_current();
    held.set = ui_iss_load(dos_support_path(large ? "ksgraph2.icn" : "ksgraph6.icn"));
    held.large = large;
    if (current != kNoImageSet) ui_iss_select(current);
    return held.set;
}

}  // namespace

int ed_transition_icon(int code) {
    // Tested first, because the remainder below would treat this code as a wipe.
    if (code == kDissolveCode) return 2;
    // Codes that differ by 50 share an image: 61 leaves 11 and gives image 8, as 11 itself does.
    switch (code % kPatternsPerDirection) {
        case 0: return 3;
        case 1: return 6;
        case 4: return 1;
        case 10: return 7;
        case 11: return 8;
        case 20: return 9;
        case 23: return 5;
        case 30: return 10;
        case 33: return 11;
        default: return 4;
    }
}

void ed_timeline_draw_icon(int icon, UiPoint corner, bool large) {
    const int set = icon_set(large);
    if (set != kNoImageSet) ui_iss_draw_from(set, icon, corner);
}

void ed_timeline_release_icons() {
    TransitionIcons& held = icons();
    if (held.set != kNoImageSet) ui_iss_free(held.set);
    // With the handle cleared, a second call frees nothing and the next draw loads again.
    held.set = kNoImageSet;
}

}  // namespace kestrel
