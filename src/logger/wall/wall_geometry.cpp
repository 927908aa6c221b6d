#include "logger/wall/wall_geometry.h"

#include <algorithm>

namespace kestrel {

UiPoint log_wall_cell_corner(const LoggerLayout& layout, int cell) {
    const int index = cell - 1;
    return {layout.wall_x + kWallCellWidth * (index % layout.wall_columns),
            layout.wall_y + kWallCellHeight * (index / layout.wall_columns)};
}

int log_wall_cell_at(const LoggerLayout& layout, UiPoint point) {
    const int x = layout.single_screen ? point.x * 4 / 5 - layout.wall_x : point.x - layout.wall_x;
    const int y = point.y - layout.wall_y;
    if (x < 0 || y < 0 || x >= kWallCellWidth * layout.wall_columns) return 0;
    const int band = y < 120 ? 0 : y < 240 ? 1 : y < 360 ? 2 : 3;
    const int cell = 1 + x / kWallCellWidth + layout.wall_columns * band;
    return cell <= layout.rows ? cell : 0;
}

std::optional<UiPoint> log_wall_crossing(const LoggerLayout& layout, const ScreenArrangement& screens,
                                         UiPoint vga) {
    if (layout.single_screen) {
        if (vga.y > 239 && vga.x > 79 && vga.x <= 560) return vga;
        return std::nullopt;
    }
    const bool at_edge = screens.board_on_right ? vga.x > 638 : vga.x < 1;
    const int o = screens.offset;
    const bool overlapping = o >= 0 ? vga.y > o : vga.y < o + 480;
    if (!at_edge || !overlapping) return std::nullopt;
    return UiPoint{screens.board_on_right ? 2 : 500, std::clamp(vga.y - o, 0, 464)};
}

std::optional<UiPoint> log_wall_leave(const LoggerLayout& layout, const ScreenArrangement& screens,
                                      UiPoint at) {
    if (layout.single_screen) {
        if (at.y < 236 || at.x < 73 || at.x > 567) return at;
        return std::nullopt;
    }
    const int o = screens.offset;
    if (screens.board_on_right && at.x <= 0) return UiPoint{638, std::clamp(at.y + o, 0, 479)};
    if (!screens.board_on_right && at.x > 500) return UiPoint{1, std::clamp(at.y + o, 0, 479)};
    return std::nullopt;
}

UiPoint log_wall_cell_centre(const LoggerLayout& layout, int cell) {
    const UiPoint corner = log_wall_cell_corner(layout, cell);
    if (layout.single_screen) return {(5 * corner.x + 320) / 4, corner.y + 60};
    return {corner.x + 64, corner.y + 60};
}

}  // namespace kestrel
