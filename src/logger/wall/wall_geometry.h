// Where the picture wall's cells lie on the board picture, and when the pointer crosses onto it.
#pragma once

#include <optional>

#include "logger/settings.h"
#include "ui/geometry.h"

namespace kestrel {

inline constexpr int kWallCellWidth = 128;
inline constexpr int kWallCellHeight = 120;

// The corner of cell k (1-based) in board coordinates.
UiPoint log_wall_cell_corner(const LoggerLayout& layout, int cell);
// The cell under a board point (single screen: a VGA point), or 0.
int log_wall_cell_at(const LoggerLayout& layout, UiPoint point);

// Where the two screens stand: the board's monitor right of the VGA screen or left, and its top in VGA lines.
struct ScreenArrangement {
    bool board_on_right = true;
    int offset = 0;
};

// The pointer's place on the board picture when it crosses from this VGA point, or nothing.
std::optional<UiPoint> log_wall_crossing(const LoggerLayout& layout, const ScreenArrangement& screens,
                                         UiPoint vga);
// Whether a point on the wall has left it, and where the VGA pointer goes then.
std::optional<UiPoint> log_wall_leave(const LoggerLayout& layout, const ScreenArrangement& screens,
                                      UiPoint at);
// The pointer at the centre of a cell, in the coordinates that the pointer uses on the wall.
UiPoint log_wall_cell_centre(const LoggerLayout& layout, int cell);

}  // namespace kestrel
