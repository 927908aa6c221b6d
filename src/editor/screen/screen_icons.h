// The pictures of the track buttons and, on one monitor, of the transport panels.
// Their sets are loaded once at start-up, drawn, kept as screen images and freed at once, so that the slots
// of the icon sets stay free for the sets that the editor keeps.
#pragma once

namespace kestrel {

// Loads the sets and keeps their pictures; a missing set stops the editor with its message.
void ed_screen_icons_load();
// Draws the kept pictures at their controls, greyed where a control is disabled.
void ed_screen_icons_draw();

}  // namespace kestrel
