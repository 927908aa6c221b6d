// The marks of the time line's transitions: an image of each wipe's shape, the dissolve, the overlay's fades
// and the freeze, from a set of small images or, for tall rows, of larger ones.
#pragma once

#include "editor/effects/wipe_patterns.h"
#include "ui/geometry.h"

namespace kestrel {

constexpr int kFreezeIcon = 16;
constexpr int kOverlayFadeInIcon = 12;  // and 13 out; 14 and 15 for the other fade

// The image of a transition code: the dissolve's, a wipe pattern's (either direction), or the general wipe's.
int ed_transition_icon(int code);

// Draws image `icon` with its top left corner there. The set is loaded on first use and kept.
void ed_timeline_draw_icon(int icon, UiPoint corner, bool large);
void ed_timeline_release_icons();

}  // namespace kestrel
