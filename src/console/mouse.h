// The host's mouse as the workstation's. The programs move and confine the pointer themselves, so the mouse
// reports motion only, and only while the window has captured it.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace kestrel {

class Mouse {
public:
    // The click that captures the mouse goes no further.
    void handle_button(const SDL_MouseButtonEvent& event);
    // `scale` is the size in the window of one pixel of the screen.
    void handle_motion(const SDL_MouseMotionEvent& event, double scale);
    // Lets go of the mouse and of any buttons that are held.
    void release();
    bool is_captured() const { return captured_; }

private:
    bool captured_ = false;
    std::uint16_t held_ = 0;
    // Motion of less than a pixel, saved up.
    double spare_x_ = 0;
    double spare_y_ = 0;
};

}  // namespace kestrel
