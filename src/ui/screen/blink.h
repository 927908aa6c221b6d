// Up to four rectangles that blink by inversion for as long as the program polls for input.
#pragma once

#include <cstdint>

#include "ui/geometry.h"

namespace kestrel {

void ui_blink_add(const UiRect& rect);
// Takes away the rectangle added last, leaving it as it was found.
void ui_blink_remove();
void ui_blink_toggle();
// Toggles when that is due. The input poll calls it.
void ui_blink_step(std::uint16_t clock);

}  // namespace kestrel
