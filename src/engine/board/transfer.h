// Bulk data between the host and board memory, through the board's ports.
#pragma once

#include "platform/board/memory.h"

namespace kestrel {

// The ports move words, so an odd number of bytes writes one byte more.
void dvi_board_write(ByteView source, BoardAddress address);
void dvi_board_read(ByteSpan destination, BoardAddress address);

// The picture at a corner of board memory, once the board has finished its work.
Picture dvi_read_picture(const BoardPicture& corner);

// One write at a time can wait to be moved in small pieces between other work. The source must stay as it is
// until then. Queuing another first finishes the one before.
constexpr std::size_t kTransferPiece = 2048;
void rtv_queue_vram_transfer(ByteView source, BoardAddress address);
void rtv_pump_vram_transfer();
bool rtv_vram_transfer_pending();
void rtv_clear_vram_transfer();

}  // namespace kestrel
