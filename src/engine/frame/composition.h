// Building the picture of a frame in a display buffer: its video or the caption that stands for it, its
// overlay, and what is wrong with its sound.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/play_request.h"
#include "platform/board/memory.h"

namespace kestrel {

// A frame that is ready to be shown.
struct ComposedFrame {
    uint32_t frame = 0;
    int buffer = 0;               // in which it will be shown
    bool is_delta = false;        // it depends on the frame before
    bool is_earlier_key = false;  // the picture is that of a key frame before it
};

// The display buffer after the current one.
int rtv_next_buffer();

// Composes the frame for the next buffer. `data` is its stored bytes on the board, header first.
ComposedFrame rtv_compose_frame(uint32_t frame, std::optional<BoardAddress> data);

// Adds the time code and the strips, and makes the frame's buffer the one that shows.
void rtv_show_frame(const ComposedFrame& composed);

// What the display buffers held before play is not known to follow from the frames that it composes.
void rtv_forget_buffer_pictures();

// Reads, composes and shows the key frame at or before the frame, without the stream buffers.
void rtv_show_frame_at(uint32_t frame);

void rtv_black_frame(int buffer, int x, int y);

// Decodes a stored frame of the catalogued file. Nothing, and nothing drawn, when its header is damaged; else
// whether it is a key frame.
std::optional<bool> rtv_decode_stored_frame(int file, BoardAddress data, const BoardPicture& destination,
                                            const BoardPicture& reference);

}  // namespace kestrel
