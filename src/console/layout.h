// Where things stand in the window: the monitors side by side at 4:3, and the status bar under them.
#pragma once

#include "platform/graphics/geometry.h"

namespace kestrel {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

inline constexpr int kStatusLineHeight = 20;

// One monitor leaves too little width for a single line of status.
constexpr int status_lines(int monitors) {
    return monitors == 1 ? 2 : 1;
}

// The whole desk, in pixels of the VGA screen.
Size desk_size(int monitors);
// As large as the display allows, in whole multiples where one is nearly as large.
Size first_window_size(Size desk, Size display);

// The desk, centred in a window of any size.
struct Placement {
    double scale = 1;
    Point origin;

    Rect to_window(const Rect& on_desk) const;
};
Placement place_desk(Size desk, Size window);

}  // namespace kestrel
