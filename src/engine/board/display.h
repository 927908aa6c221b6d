// The three display buffers of 512 x 480, and the layouts in which the monitor shows them.
#pragma once

#include <cstdint>

#include "platform/board/memory.h"

namespace kestrel {

enum class BoardLayout : uint8_t {
    // The whole buffer.
    TwoPictures = 16,
    Trim = 17,
    SceneList = 18,
    EffectRender = 19,
    StillList = 20,
    Plain = 21,
    // Its top left 256 x 240.
    FullScreen = 32,
    // The live input.
    CaptureSlots = 64,  // bitmaps 0 to 3 are the capture slots
    Live = 192,
    LiveFullScreen = 193,
};

constexpr int kDisplayBufferCount = kDisplayBuffers.size();

// The picture whose top left is at (x, y) of a display buffer.
BoardPicture dvi_buffer_at(int buffer, int x = 0, int y = 0);

// Clears buffer 0, draws the layout's frame in it and shows it.
void dvi_set_display_mode(BoardLayout layout);
BoardLayout dvi_display_mode();

// Shows a buffer in the present layout; a negative number blanks the monitor.
void dvi_show_bitmap(int buffer);
// The buffer that holds the last frame played. Programs draw into it between plays.
int dvi_current_buffer();
// Shows a buffer and makes it the current one.
void dvi_show_buffer(int buffer);
void dvi_display_reset();

void dvi_copy_display_buffer(int from, int to);
void dvi_copy_buffer_to_others(int buffer);

// Chooses between Y/C and the system block's own output, and sets the display up again.
void dvi_set_yc_output(bool on);

// The engine's own start and end.
void dvi_display_init();
void dvi_display_setup();
void dvi_display_release();

}  // namespace kestrel
