/*
 * Posts SDL's mouse buttons and motion to the workstation while the mouse is captured. A press
 * captures it, and held_ records the buttons posted as down, so that release can post the matching
 * ups.
 */
#include "console/mouse.h"

#include "platform/graphics/outside.h"

namespace kestrel {
namespace {

std::uint16_t button_of(std::uint8_t host_button) {
    switch (host_button) {
        case SDL_BUTTON_LEFT: return kStateLeftButton;
        case SDL_BUTTON_MIDDLE: return kStateMiddleButton;
        case SDL_BUTTON_RIGHT: return kStateRightButton;
        default: return 0;
    }
}

int take_whole_pixels(double& distance) {
    const int pixels = static_cast<int>(distance);
    distance -= pixels;
    return pixels;
}

}  // namespace

void Mouse::handle_button(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (!captured_) {
        captured_ = down && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        return;
    }
    const std::uint16_t button = button_of(event.button);
    // Passes on only real changes, which is what lets the exclusive-or below keep held_ right. The
    // release of the capturing click stops here, as its press never entered held_.
    if (button == 0 || down == ((held_ & button) != 0)) return;
    held_ ^= button;
    gfx_post_button(button, down);
}

void Mouse::handle_motion(const SDL_MouseMotionEvent& event, double scale) {
    if (!captured_) return;
    spare_x_ += event.xrel / scale;
    spare_y_ += event.yrel / scale;
    gfx_post_motion(take_whole_pixels(spare_x_), take_whole_pixels(spare_y_));
}

void Mouse::release() {
    for (const std::uint16_t button : {kStateLeftButton, kStateMiddleButton, kStateRightButton}) {
        if ((held_ & button) != 0) gfx_post_button(button, false);
    }
    held_ = 0;
    captured_ = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

}  // namespace kestrel
