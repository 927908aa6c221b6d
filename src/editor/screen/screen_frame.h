// One monitor: the fixed lines that frame the pictures, the two transport panels and their grids.
#pragma once

namespace kestrel {

void ed_draw_screen_frame();

}  // namespace kestrel
