// What a capture run shows while it captures: the status lines, written at character places a few at a time
// so that each frame has little to draw, and the take-log form that the user types into. On one screen the
// live picture takes the room, and the title line tells the state.
#pragma once

#include "capture/realtime_run.h"
#include "ui/forms/form.h"

namespace kestrel {

// On one screen: the board's picture over the whole screen under the title line, seen through the key
// colour for as long as this lives. Nothing on two screens.
class LivePictureWindow {
public:
    LivePictureWindow();
    ~LivePictureWindow();
    LivePictureWindow(const LivePictureWindow&) = delete;
    LivePictureWindow& operator=(const LivePictureWindow&) = delete;

private:
    FormRecord form_;
    bool shown_ = false;
};

// The screens of a run, shown for as long as this lives.
class RunScreens {
public:
    RunScreens();
    ~RunScreens();
    RunScreens(const RunScreens&) = delete;
    RunScreens& operator=(const RunScreens&) = delete;
};

// The hooks through which a run shows its state and reads its keys: status, message, tick and key.
RunHooks cap_screen_hooks();

// Writes the fixed lines and resets the take form's texts, as at the start of a run.
void cap_screen_start();
// One frame's step of the status screen; `skip` leaves out the full rewrite of a field.
void cap_screen_tick(const RunStatus& status, bool skip);
// Status field n: 0 record time, 1 estimated maximum, 2 message, 3 lost frames, 4 source code, 5 breaks.
void cap_screen_field(int n);
// "** Paused **" and the like, 12 characters.
void cap_status(std::string_view text);
// The key of this frame, if any, for the run; the take form's own keys are dealt with here.
RunKey cap_read_key();

}  // namespace kestrel
