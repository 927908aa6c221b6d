// Editing the take list in place: the digit-wise time-code entry and the cell editor that moves from cell
// to cell and row to row.
#pragma once

#include "base/timecode.h"
#include "logger/takes/take_list.h"
#include "ui/geometry.h"

namespace kestrel {

// Results besides those of a text field: -1 and 1 leave the field backwards and forwards.
inline constexpr int kEditCancelled = 0;
inline constexpr int kEditDone = 1;

// Digit by digit under a caret. Gives a text field's result codes; the value changes on every end but Esc.
int log_edit_timecode(TimeCode& frames, const UiRect& field, int style);

// Edits the row's cells from `column` on until Enter, Esc or a code from 1000 that moves to another row;
// writes the row. Gives 1 for Enter or Esc, else that code.
int log_edit_cell(TakeListState& list, int row, TakeColumn column);

}  // namespace kestrel
