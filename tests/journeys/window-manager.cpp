/*
 * Asks a window to close by sending it a WM_PROTOCOLS message that carries WM_DELETE_WINDOW, over
 * a display connection opened for this one call.
 */
#include "journeys/window-manager.h"

// Xlib's names are macros, so this file includes nothing else of ours.
#include <X11/Xlib.h>

namespace kestrel {

bool ask_window_to_close(const std::string& display_variable, const std::string& window) {
    // "DISPLAY=:5" gives ":5"; without an equals sign, npos + 1 wraps to 0 and the whole string is
    // used.
    const std::string name = display_variable.substr(display_variable.find('=') + 1);
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // Closing the connection also flushes the queued event to the server.
    XCloseDisplay(display);
    return sent != 0;
}

}  // namespace kestrel
