// The audio mixer as the rest of the editor sees it.
#pragma once

#include "editor/timeline/geometry.h"
#include "editor/timeline/window.h"

namespace kestrel {

// The M command. The caller redraws the time line.
void ed_mixer_command();

// Draws the envelopes over the time line's strip on the screen.
void ed_mix_draw_timeline(const TimelineGeometry& geometry, const TimelineWindow& window);

}  // namespace kestrel
