// Drawing the take list on the VGA screen: its frame and header, rows, selection and scroll bar.
#pragma once

#include "logger/settings.h"
#include "logger/takes/take_list.h"
#include "ui/forms/control.h"

namespace kestrel {

void log_draw_list_frame(const LoggerLayout& layout);
void log_paint_row(const TakeListState& list, int row);
void log_paint_list(TakeListState& list, Controls scroll_bar, bool with_thumb);
// Selects a row (0 deselects): its list row and wall cell are highlighted together.
void log_select_row(TakeListState& list, int row);
// Clears the selection without drawing, as a refill does.
void log_forget_selection(TakeListState& list);

// The colours of the list while a dialog is open over it.
void log_list_colours(int style);
int log_list_style();

}  // namespace kestrel
