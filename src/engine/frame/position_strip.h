// The marker that moves along the VGA screen during play.
#pragma once

#include <cstdint>

namespace kestrel {

void rtv_update_position_strip(uint32_t frame);
void rtv_clear_position_strip();

}  // namespace kestrel
