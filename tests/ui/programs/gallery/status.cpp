/*
 * Redraws the status line as an empty box across the foot of the screen, which covers the old
 * text, and then writes the new text into it.
 */
#include "ui/programs/gallery/gallery.h"

#include "ui/ui.h"

namespace kestrel {
namespace {

constexpr int kStatusHeight = 20;

}  // namespace

void gallery_status(std::string_view text) {
    const UiRect screen = ui_screen_rect();
    // Edges are inclusive, hence the plus one: with a bottom of 479 the box runs from 460 to 479,
    // 20 rows.
    const UiRect line{screen.left, screen.bottom - kStatusHeight + 1, screen.right, screen.bottom};
    ui_draw_label_box(line, "", kStyleBox);
    ui_use_style(kStyleBox);
    ui_draw_text({line.left + ui_char_width(), line.bottom - (kStatusHeight - ui_line_height()) / 2}, text);
}

}  // namespace kestrel
