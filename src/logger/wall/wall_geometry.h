// Where the picture wall's cells lie on the board picture, and when the pointer crosses onto it.
#pragma once

#include <array>
#include <optional>

#include "dialogs/monitor_crossing.h"
#include "logger/settings.h"
#include "ui/geometry.h"

namespace kestrel {

inline constexpr int kWallCellWidth = 128;
inline constexpr int kWallCellHeight = 120;

// The corner of cell k (1-based) in board coordinates.
UiPoint log_wall_cell_corner(const LoggerLayout& layout, int cell);
// The cell under a board point (single screen: a VGA point), or 0.
int log_wall_cell_at(const LoggerLayout& layout, UiPoint point);

// The highlight frame of a cell: four bars along its edges, inverted in place, so that drawing it twice
// removes it. No pixel lies in two bars, or it would be inverted back.
std::array<UiRect, 4> log_wall_frame_bars(const LoggerLayout& layout, int cell);

// The pointer's place on the board picture when it crosses from this VGA point, or nothing. With two screens
// it crosses where they overlap; with one it enters the picture area of the VGA screen.
std::optional<UiPoint> log_wall_crossing(const LoggerLayout& layout, const MonitorPlacement& screens,
                                         UiPoint vga);
// Whether a point on the wall has left it, and where the VGA pointer goes then. With two screens it leaves
// anywhere along the board picture's edge on the VGA screen's side.
std::optional<UiPoint> log_wall_leave(const LoggerLayout& layout, const MonitorPlacement& screens,
                                      UiPoint at);
// The pointer at the centre of a cell, in the coordinates that the pointer uses on the wall.
UiPoint log_wall_cell_centre(const LoggerLayout& layout, int cell);

}  // namespace kestrel
