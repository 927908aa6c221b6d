// How the logger plays one captured file through the engine: one frame into a wall cell, or a take inside
// its cell under the play keys and the shuttle.
#pragma once

#include <cstdint>

#include "base/timecode.h"

namespace kestrel {

// False when the engine cannot start (no catalogue).
[[nodiscard]] bool log_rtv_start();
void log_rtv_stop();

// The burned-in time code follows the Timecode Display option.
void log_apply_timecode_display();

// The largest frame count among the file's video and sound.
TimeCode log_file_length(int file);

struct LoggerPlay {
    int file = 0;
    TimeCode frame = 0;
    TimeCode in_limit = 0;  // the take, kept only with Limit Motion
    TimeCode out_limit = 0;
    int x = 0;  // the cell's corner in the board picture
    int y = 0;
    bool one_frame = true;
};

// Plays and gives the frame shown last.
TimeCode log_play(const LoggerPlay& play);

// The frame at which the user last pressed R during play, and the take that it moves.
void log_set_reposition_handler(void (*handler)(TimeCode frame));

}  // namespace kestrel
