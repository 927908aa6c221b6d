// The playback engine's entry points. A program starts it once, then fills in the request and its events
// (play_request.h) and plays, as often as it likes. Faults stop the program through media/fatal.h.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/play_request.h"
#include "engine/play_settings.h"
#include "ui/geometry.h"
#include "ui/input/event.h"

namespace kestrel {

enum class DeckPhase { BeforePlay = 0, FirstFrameShown = 1, AfterPlay = 2, Calibrate = 3 };

// Either may be left empty.
struct EngineHooks {
    // R or the middle button has stopped play at this frame. The hook may use the disks.
    std::function<void(uint32_t frame)> reposition;
    // Called in plays under deck control, when the system has a serial deck.
    std::function<void(DeckPhase phase)> deck;
};

// The input that a program lends the engine while it plays. A part left empty reads as no input, with the
// pointer standing wherever the engine last put it.
struct EngineInput {
    std::function<bool()> pending;  // polls, then tells whether an event waits
    std::function<InputEvent()> take;
    std::function<UiPoint()> pointer;
    std::function<void(UiPoint)> move_pointer;  // and polls once
};

// The toolkit's own input, which programs lend.
EngineInput rtv_toolkit_input();

struct EngineOptions {
    EngineHooks hooks;
    EngineInput input = rtv_toolkit_input();
    bool small_buffers = false;       // halves the conventional audio buffers
    bool capture_read_limit = false;  // takes the largest single read from the system block
};

// Attaches the catalogue and readies the board. False when there is no "KsFiles!" handle.
[[nodiscard]] bool rtv_startup(const EngineOptions& options = {});
// Before every hand-over, and from the fatal hook. It does nothing when the engine is not running.
void rtv_shutdown();

// Plays as the request says, and returns the frame shown last.
uint32_t rtv_play();
uint32_t rtv_current_frame();
int rtv_live_speed();

// For the reposition hook: waits until nothing is being read ahead for the stream; restarts it at a frame.
void rtv_stream_wait_idle(int stream);
void rtv_stream_seek(uint32_t frame, int stream);

}  // namespace kestrel
