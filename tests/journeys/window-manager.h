// What a window manager does to a window that the user closes, on a virtual display without one.
#pragma once

#include <string>

namespace kestrel {

// Sends the window, an id as xdotool gives it, the request to close. `display_variable` is "DISPLAY=:N".
bool ask_window_to_close(const std::string& display_variable, const std::string& window);

}  // namespace kestrel
