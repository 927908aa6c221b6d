/*
 * Moves bytes between host and board memory through two port channels, one for writing and one for
 * reading. Each transfer sends the address a byte at a time, opens the channel in one direction
 * and then moves words. On top of this sits a single pending write, kept per machine, which
 * callers pump piece by piece until its source view is empty.
 */
#include "engine/board/transfer.h"

#include "engine/board/commands.h"
#include "media/system_block.h"
#include "platform/board/driver.h"
#include "platform/board/ports.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct PendingTransfer {
    ByteView source;
    BoardAddress address = 0;
};

// The command goes in the low byte of the word and the address byte in the high byte.
void send_command(uint16_t data_port, ChannelCommand command, uint32_t address_byte = 0) {
    machine_out16(data_port + kBoardCommandPortOffset,
                  static_cast<uint16_t>((address_byte & 0xFF) << 8 | static_cast<uint8_t>(command)));
}

// Address 0x123456 goes out as 0x56, 0x34 and 0x12; the last byte travels with the command that
// opens the channel, so it must come last.
void open_channel(uint16_t data_port, ChannelCommand direction, BoardAddress address) {
    board_attach();
    send_command(data_port, ChannelCommand::AddressLow, address);
    send_command(data_port, ChannelCommand::AddressMiddle, address >> 8);
    send_command(data_port, direction, address >> 16);
}

std::size_t whole_words(std::size_t bytes) {
    return bytes & ~std::size_t{1};
}

void read_plane(Plane plane, BoardAddress address, int pitch) {
    for (int y = 0; y < plane.height; ++y) {
        dvi_board_read({plane.row(y), static_cast<std::size_t>(plane.width)}, address + y * pitch);
    }
}

}  // namespace

void dvi_board_write(ByteView source, BoardAddress address) {
    if (source.empty()) return;
    const uint16_t port = system_block().board_port_b;
    open_channel(port, ChannelCommand::Open, address);
    machine_out_block(port, source.first(whole_words(source.size())));
    // The last byte goes out as a word with a zero high byte, which is what lands in the extra
    // byte.
    if (source.size() % 2 != 0) machine_out16(port, source.back());
    send_command(port, ChannelCommand::Close);
}

void dvi_board_read(ByteSpan destination, BoardAddress address) {
    if (destination.empty()) return;
    const uint16_t port = system_block().board_port_c();
    open_channel(port, ChannelCommand::OpenReadC, address);
    machine_in_block(port, destination.first(whole_words(destination.size())));
    // The last word is read whole but only its low byte is kept, so nothing is written past the
    // destination.
    if (destination.size() % 2 != 0) destination.back() = static_cast<uint8_t>(machine_in16(port));
}

Picture dvi_read_picture(const BoardPicture& corner) {
    // Queued commands may still be drawing this picture, so reading earlier could return a
    // half-finished one.
    dvi_cmdlist_wait();
    Picture picture;
    read_plane(picture.planes().y, corner.y, corner.pitch);
    read_plane(picture.planes().u, corner.u, kChromaPitch);
    read_plane(picture.planes().v, corner.v, kChromaPitch);
    return picture;
}

void rtv_queue_vram_transfer(ByteView source, BoardAddress address) {
    while (rtv_vram_transfer_pending()) rtv_pump_vram_transfer();
    machine_local<PendingTransfer>() = {source, address};
}

// A source of 5000 bytes goes in pieces of 2048, 2048 and 904. The piece size is even, so only the
// final piece can be odd and spill a byte. With nothing pending the write is empty and returns at
// once.
void rtv_pump_vram_transfer() {
    auto& pending = machine_local<PendingTransfer>();
    const std::size_t size = std::min(pending.source.size(), kTransferPiece);
    dvi_board_write(pending.source.first(size), pending.address);
    pending = {pending.source.subspan(size), pending.address + static_cast<BoardAddress>(size)};
}

bool rtv_vram_transfer_pending() {
    return !machine_local<PendingTransfer>().source.empty();
}

// Drops whatever has not been moved yet, without writing it.
void rtv_clear_vram_transfer() {
    machine_local<PendingTransfer>() = {};
}

}  // namespace kestrel
