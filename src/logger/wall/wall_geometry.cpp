/*
 * Converts between the picture wall's cells, numbered from 1, and points on the board picture, and
 * tells when the pointer crosses onto the wall or off it. The frame bars and the cell centre both
 * start from the corner of the cell. With two screens the crossing is left to the monitor
 * placement; with one, fixed limits on the VGA picture decide it, and x is scaled between VGA and
 * board columns.
 */
#include "logger/wall/wall_geometry.h"

#include <algorithm>

namespace kestrel {
namespace {

// On one screen the pointer enters the board's picture area on the VGA screen from line kEnterTop down and
// between kEnterLeft and kEnterRight, and stays on it while it keeps a little inside kStayTop, kStayLeft and
// kStayRight.
constexpr int kFrameWidth = 4;

constexpr int kEnterTop = 240;
constexpr int kEnterLeft = 80;
constexpr int kEnterRight = 560;
constexpr int kStayTop = 236;
constexpr int kStayLeft = 73;
constexpr int kStayRight = 567;

}  // namespace

UiPoint log_wall_cell_corner(const LoggerLayout& layout, int cell) {
    // With 4 columns, cell 6 has index 5, so it lies in column 1 of row 1, at wall_x + 128, wall_y
    // + 120.
    const int index = cell - 1;
    return {layout.wall_x + kWallCellWidth * (index % layout.wall_columns),
            layout.wall_y + kWallCellHeight * (index / layout.wall_columns)};
}

int log_wall_cell_at(const LoggerLayout& layout, UiPoint point) {
    // On one screen 5 VGA columns cover 4 board columns, so x 400 becomes 320; y needs no scaling.
    const int x = layout.single_screen ? point.x * 4 / 5 - layout.wall_x : point.x - layout.wall_x;
    const int y = point.y - layout.wall_y;
    if (x < 0 || y < 0 || x >= kWallCellWidth * layout.wall_columns) return 0;
    const int band = y < 120 ? 0 : y < 240 ? 1 : y < 360 ? 2 : 3;
    const int cell = 1 + x / kWallCellWidth + layout.wall_columns * band;
    // Here rows bounds the cell number itself, so places after the last listed cell give 0.
    return cell <= layout.rows ? cell : 0;
}

std::array<UiRect, 4> log_wall_frame_bars(const LoggerLayout& layout, int cell) {
    const UiPoint at = log_wall_cell_corner(layout, cell);
    // The top bar takes both upper corners and the side bars both lower ones, so the bottom bar is
    // 120 wide, not 128.
    return {UiRect::sized(at, kWallCellWidth, kFrameWidth),
            UiRect::sized({at.x, at.y + kFrameWidth}, kFrameWidth, kWallCellHeight - kFrameWidth),
            UiRect::sized({at.x + kWallCellWidth - kFrameWidth, at.y + kFrameWidth}, kFrameWidth,
                          kWallCellHeight - kFrameWidth),
            UiRect::sized({at.x + kFrameWidth, at.y + kWallCellHeight - kFrameWidth},
                          kWallCellWidth - 2 * kFrameWidth, kFrameWidth)};
}

std::optional<UiPoint> log_wall_crossing(const LoggerLayout& layout, const MonitorPlacement& screens,
                                         UiPoint vga) {
    if (!layout.single_screen) return ui_pointer_enters_video(vga, screens);
    if (vga.y >= kEnterTop && vga.x >= kEnterLeft && vga.x <= kEnterRight) return vga;
    return std::nullopt;
}

std::optional<UiPoint> log_wall_leave(const LoggerLayout& layout, const MonitorPlacement& screens,
                                      UiPoint at) {
    if (!layout.single_screen) return ui_pointer_leaves_video(at, screens, VideoExit::AlongTheWholeEdge);
    if (at.y < kStayTop || at.x < kStayLeft || at.x > kStayRight) return at;
    return std::nullopt;
}

UiPoint log_wall_cell_centre(const LoggerLayout& layout, int cell) {
    const UiPoint corner = log_wall_cell_corner(layout, cell);
    // This undoes the 4/5 scaling of log_wall_cell_at for corner.x + 64: a corner at 128 gives
    // 240, and 240 * 4 / 5 is 192 again.
    if (layout.single_screen) return {(5 * corner.x + 320) / 4, corner.y + 60};
    return {corner.x + 64, corner.y + 60};
}

}  // namespace kestrel
