/*
 * Joins the SDL window, keyboard, mouse and sound to the workstation. Once open() has succeeded,
 * attend() is called over and over: it waits briefly for input, hands each event to the part it
 * concerns, then feeds the sound and refreshes the window with a newly made status text. Activity
 * in any of these shortens the waits that follow. Dropped files gather until the drop is complete.
 */
#include "console/desk.h"

#include <iostream>

#include "platform/deck/tape_loader.h"
#include "platform/deck/transport.h"
#include "platform/machine/host.h"

namespace kestrel {
namespace {

// The programs use no function key beyond F10.
constexpr SDL_Keycode kDeckKey = SDLK_F11;
constexpr SDL_Keycode kReleaseMouseKey = SDLK_F12;

// In milliseconds. The desk looks at the workstation often while something is going on, and seldom otherwise.
constexpr int kLivelyInterval = 4;
constexpr int kQuietInterval = 40;
// Activity at tick 1000 keeps the waits at 4 ms until 1300, and further activity moves that on.
constexpr int kLivelyAfterActivity = 300;
constexpr int kNoticeTime = 8000;

// Without a display SDL falls back to drivers that show nothing.
bool is_on_a_display() {
    // SDL's video must have started, as the name is null before that. A driver asked for through
    // SDL_VIDEODRIVER is accepted even if it shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") != nullptr || (driver != "offscreen" && driver != "dummy");
}

}  // namespace

std::string Desk::open() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // kestrel's own pass the signals on as a close
    // The hints come first because SDL heeds some of them, the signal one included, only while it
    // starts.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    if (!is_on_a_display()) return "there is no display";
    if (!window_.open()) return SDL_GetError();
    window_.refresh(status());
    sound_.open();
    return "";
}

bool Desk::attend() {
    SDL_Event event;
    const int interval = SDL_GetTicks64() < lively_until_ ? kLivelyInterval : kQuietInterval;
    bool had_input = false;
    bool closed = false;
    // Only the first event is waited for; the rest of the queue is drained at once, and
    // machine_wake() follows once for the whole batch.
    for (int got = SDL_WaitEventTimeout(&event, interval); got != 0; got = SDL_PollEvent(&event)) {
        closed = closed || event.type == SDL_QUIT;
        handle(event);
        had_input = true;
    }
    if (had_input) machine_wake();

    const bool sounded = sound_.feed();
    const bool redrawn = window_.refresh(status());
    if (had_input || sounded || redrawn) lively_until_ = SDL_GetTicks64() + kLivelyAfterActivity;
    return !closed;
}

void Desk::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The desk's own keys are taken out first, so the keyboard never gets them.
            if (!handle_desk_key(event.key)) keyboard_.handle_key(event.key);
            break;
        case SDL_TEXTINPUT: keyboard_.handle_text(event.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouse_.handle_button(event.button); break;
        case SDL_MOUSEMOTION: mouse_.handle_motion(event.motion, window_.scale()); break;
        case SDL_WINDOWEVENT: handle_window_event(event.window); break;
        case SDL_RENDER_TARGETS_RESET: window_.invalidate(); break;
        case SDL_DROPFILE:
            // The path is copied before SDL's buffer, which the receiver has to free, is given
            // back.
            dropped_files_.emplace_back(event.drop.file);
            SDL_free(event.drop.file);
            break;
        case SDL_DROPCOMPLETE: load_dropped_files(); break;
        default: break;
    }
}

bool Desk::handle_desk_key(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    if (key != kDeckKey && key != kReleaseMouseKey) return false;
    // Releases and repeats are swallowed as well, so holding F11 down toggles the tape once.
    if (event.type != SDL_KEYDOWN || event.repeat != 0) return true;
    if (key == kReleaseMouseKey) {
        mouse_.release();
    } else if ((event.keysym.mod & KMOD_SHIFT) != 0) {
        deck_rewind();
    } else {
        deck_toggle_play();
    }
    return true;
}

void Desk::handle_window_event(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go after this are reported to another window, and would otherwise stay down
        // here.
        keyboard_.release_all();
        mouse_.release();
    } else if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.invalidate();
    }
}

void Desk::load_dropped_files() {
    if (dropped_files_.empty()) return;
    const TapeLoad tape = deck_load_tapes(dropped_files_);
    dropped_files_.clear();
    for (const std::string& problem : tape.problems) std::cerr << "kestrel: " << problem << "\n";
    // Of several problems only the first is shown in the window, for 8 seconds. A drop without
    // problems clears an older notice.
    notice_ = tape.problems.empty() ? "" : tape.problems.front();
    notice_until_ = tape.problems.empty() ? 0 : SDL_GetTicks64() + kNoticeTime;
}

StatusText Desk::status() const {
    // A deadline of 0 is never ahead of the clock, so no notice shows. One that has run out gives
    // way to the deck's line at the next refresh.
    const bool has_notice = SDL_GetTicks64() < notice_until_;
    return {
        .mouse = mouse_.is_captured() ? "F12 releases the mouse" : "Click to use the mouse; F12 releases it",
        .deck = has_notice ? notice_ : deck_status_line(),
        .deck_keys = "F11 play/stop  Shift+F11 rewind"};
}

}  // namespace kestrel
