// The paged list on the video monitor: twelve scenes of the source list, or twelve stills, a page at a time.
// The pointer on the video picture drives it.
#pragma once

#include <optional>
#include <string>

#include "ui/geometry.h"
#include "ui/input/event.h"

namespace kestrel {

// Shows the list in place of the pictures, on the page where it was left.
void ed_list_open();
bool ed_list_shows_stills();
void ed_list_draw_page();
// A press at a point of the picture: `choose` for the left button, else a preview in the cell. True when
// the list is to close because a source was chosen.
bool ed_list_press(UiPoint at, bool choose);
// The description of the take or the label of the still under the pointer, in the header.
void ed_list_hover_caption(UiPoint at);
// The frame of the cell under the pointer is inverted while the pointer is on it: put on at a point, moved as
// the pointer passes to another cell, and taken off before anything else draws on the list.
void ed_list_press_highlight(UiPoint at);
void ed_list_drag_highlight(UiPoint at);
void ed_list_highlight_off();
// Page Up and Page Down turn the page.
void ed_list_key(const InputEvent& event);
// Alt with a letter takes the list's pointer onto the header control that it names, for Enter or a click to
// work: the point on the list, if the letter names one.
std::optional<UiPoint> ed_list_hotkey_point(const InputEvent& event);
// Edits a line of the header on the video monitor, with a caret, and gives what it holds when it ends.
std::string ed_list_text_entry(std::string text, int length, const UiRect& field);
// Where an arrow key moves the pointer among the twelve cells.
UiPoint ed_list_step_pointer(UiPoint at, Key arrow);

}  // namespace kestrel
