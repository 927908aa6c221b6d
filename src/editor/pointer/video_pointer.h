// The pointer on the video monitor: a cross-hair on the picture, through which clicks and keys reach the
// source and record pictures.
#pragma once

#include "ui/geometry.h"

namespace kestrel {

// The main loop's idle hook while two pictures are shown: runs the video pointer when the pointer is pushed
// off the VGA screen towards the monitor.
void ed_pointer_idle_hook(UiPoint vga);
// Puts the pointer on the video picture and runs it there until it leaves.
void ed_video_pointer_run(UiPoint at);
// Takes the pointer to that point of the open paged list: onto the video monitor with two monitors, where
// it then works; with one, to where the list shows it on the screen.
void ed_list_pointer_to(UiPoint at);
// One monitor: the open paged list fills the screen, seen through the video key colour, with a record and a
// close icon; the pointer works on it until a choice, the close icon, M or Esc.
void ed_single_screen_list_run();

}  // namespace kestrel
