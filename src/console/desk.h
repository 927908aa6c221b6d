// The user's side of the workstation: passes the host's input in, and the pictures and sound out.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/sound.h"
#include "console/window.h"

namespace kestrel {

class Desk {
public:
    // What went wrong, or nothing. A missing sound device is no fault.
    std::string open();
    // Waits a moment for input and brings the outputs up to date. False when the user closes the window.
    [[nodiscard]] bool attend();

private:
    // SDL itself, which must outlast the members below.
    struct Library {
        ~Library() { SDL_Quit(); }
    };

    void handle(const SDL_Event& event);
    bool handle_desk_key(const SDL_KeyboardEvent& event);
    void handle_window_event(const SDL_WindowEvent& event);
    void load_dropped_files();
    StatusText status() const;

    Library library_;
    Window window_;
    Sound sound_;
    Keyboard keyboard_;
    Mouse mouse_;
    std::vector<std::string> dropped_files_;
    std::string notice_;
    std::uint64_t notice_until_ = 0;  // these two are in SDL's milliseconds
    std::uint64_t lively_until_ = 0;
};

}  // namespace kestrel
