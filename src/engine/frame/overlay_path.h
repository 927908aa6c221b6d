// Where a moving overlay stands.
#pragma once

#include "engine/play_request.h"
#include "platform/graphics/geometry.h"

namespace kestrel {

// The offset from the picture's top left, `frame` frames into the event.
Point rtv_overlay_position(const OverlayPath& path, int frame);

// Whether enough of an overlay at that offset is left on the picture to be drawn.
bool rtv_overlay_in_view(Point offset);

}  // namespace kestrel
