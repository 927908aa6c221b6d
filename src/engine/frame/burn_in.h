// The time code that is burned into a frame.
#pragma once

#include <string>

#include "engine/frame/composition.h"
#include "engine/play_settings.h"

namespace kestrel {

// " 01:00:00", "-1:00:00:00 d", or the text of a limit.
std::string rtv_burn_in_text(const ComposedFrame& composed);

void rtv_burn_in_timecode(int buffer, const ComposedFrame& composed);

}  // namespace kestrel
