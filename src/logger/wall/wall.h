// The picture wall on the board: one still of each visible take, selected together with its list row, and
// the visit of the pointer, during which a take is played in its cell.
#pragma once

#include "logger/takes/take_list.h"
#include "ui/geometry.h"

namespace kestrel {

// Cells first to last (1-based): black, or the frame of the row's image time code. Clears the selection,
// whose frame the new pictures would otherwise leave out of step; its list row is the caller's to repaint.
void log_wall_refresh(TakeListState& list, int first, int last);
void log_wall_refresh_all(TakeListState& list);
// Copies one cell's picture into another (both 1-based).
void log_wall_copy_cell(int from, int to);
// Moves the pictures as the list scrolls by n records, and shows the cells that come free.
void log_wall_scroll(TakeListState& list, int n);
// Moves the pictures from the row's cell on one cell further (the last one drops out) and shows the row's
// cell anew; `row` is 1-based.
void log_wall_open_gap(TakeListState& list, int row);

// Toggles the highlight frame of a cell; drawing it twice removes it.
void log_wall_frame(int cell);

// Plays the take of a cell inside it, and makes the frame where play stopped its image time code.
void log_wall_play_take(TakeListState& list, int cell);

// What a visit to the wall ended with.
struct WallVisit {
    char command = 0;   // C, E, F, L, Q or S; 0 when the pointer just left
    int paging = 0;     // a paging key to apply to the list, as a Key code
    int scroll = 0;     // records to scroll the list by
    int select = 0;     // a cell that was pressed: its take is selected
    bool play = false;  // and then played in its cell

    // Whether the pointer is still on the wall, so that the visit goes on after the caller's part.
    bool goes_on() const { return select > 0 || paging != 0 || scroll != 0 || command == 'S'; }
};

// The pointer's visit: it stays on the wall until it leaves, a key asks for a command, or a cell is pressed.
WallVisit log_wall_visit(const TakeListState& list, UiPoint start);

// Whether the pointer has crossed onto the wall, and where it lands there.
bool log_wall_crossed(UiPoint vga, UiPoint& landing);

}  // namespace kestrel
