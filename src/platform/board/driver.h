// The calls of the board's resident driver. The first of them brings the board to life in the running
// program: from then on its ports answer, and each field brings an event, an interrupt, a picture and sound.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/board/memory.h"

namespace kestrel {

// Where the board sits in the machine.
constexpr int kBoardDriverInterrupt = 0x64;
constexpr int kBoardIrq = 10;

// Brings the board to life without asking anything of it.
void board_attach();

// ---- Fields ----

constexpr uint16_t kBoardEventField = 0x4000;
using BoardEventCallback = std::function<void(uint16_t flags)>;
// An empty callback removes the one before.
void board_set_event_callback(BoardEventCallback callback);

// The word at kBoardStatusWord when the board interrupts.
constexpr uint16_t kBoardStatusField = 0x8000;
constexpr uint16_t kBoardStatusOddField = 0x0001;

// ---- The display ----

enum class DisplayFormat : uint16_t { Rgb = 0, RgbFixed = 2, Alternate = 4, YcNtsc = 16, YcPal = 32 };
DisplayFormat board_display_format();
void board_select_display_format(DisplayFormat format);
void board_release_alternate_display();

// A rectangle of board memory that can fill the monitor.
struct BoardBitmap {
    BoardPicture corner;
    int width = 0;
    int height = 0;
};

using DisplayHandle = int;
constexpr DisplayHandle kBlankDisplay = 1;

// Forgets the displays made so far; the monitor goes on showing what it shows.
void board_reset_displays();
DisplayHandle board_create_display(const BoardBitmap& bitmap);
// From the next field on. A handle that names no display blanks the monitor.
void board_show_display(DisplayHandle display);

// ---- The pixel processor ----

void board_reset_command_lists();
// Starts the processor on the command list at that address.
void board_start_processor(BoardAddress list);
// Lets the processor run until it meets a stop marker.
void board_run_processor();

// ---- The audio processor ----

// While playback is off, the audio block in board memory and the speakers are left to the capture microcode.
// Every program starts with it on.
void board_audio_enable_playback(bool on);

}  // namespace kestrel
