// The images that programs copy out of board memory: the bands round the pictures, the headers of the paged
// list, the shuttle strip and the pointer's cross-hair.
#pragma once

#include "platform/graphics/font.h"

namespace kestrel {

// The one-monitor set-up has two more buttons in the paged list.
void board_draw_stored_images(const Font& font, bool single_screen);

}  // namespace kestrel
