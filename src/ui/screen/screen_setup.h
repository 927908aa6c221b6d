// What start-up and the font selection tell the screen module. Only the toolkit's own start-up calls these.
#pragma once

#include <memory>

#include "platform/graphics/font.h"
#include "platform/machine/memory.h"
#include "ui/geometry.h"

namespace kestrel {

// The screen's size, its highest colour index (which fixes the colour map) and whether a mouse was found.
void ui_screen_setup(const UiRect& screen, int highest_colour, bool has_mouse);

// Makes the font the kit's and takes its cell as the metrics of every layout.
void ui_select_font(std::shared_ptr<const Font> font);
// The font selected now becomes the one that ui_select_start_font selects; its file stays in `buffer` until
// the screen is closed.
void ui_keep_start_font(MachineBuffer buffer = {});
void ui_select_start_font();
void ui_forget_fonts();

// Every window slot free, and no desktop yet.
void ui_windows_reset();

}  // namespace kestrel
