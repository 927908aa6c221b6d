/*
 * Turns the host's port traffic into copies to and from board memory. A channel is aimed with
 * command words: the low address byte first, then the middle one, then an open command that brings
 * the high byte. Data then moves through the channel's data port, and its address steps on by the
 * size of the transfer. The device claims its port range on construction.
 */
#include "platform/board/ports.h"

#include "platform/board/driver.h"
#include "platform/board/memory.h"
#include "platform/machine/ports.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kChannelPorts = 4;
constexpr int kChannels = 4;
constexpr uint8_t kOpenBus = 0xFF;

class BoardPorts final : public PortDevice {
public:
    BoardPorts() { machine_claim_ports(kBoardPortA, kBoardConfigPort - kBoardPortA + 1, *this); }

    uint8_t read8(uint16_t port) override { return port == kBoardConfigPort ? kBoardIrq & 1 : kOpenBus; }
    void write8(uint16_t, uint8_t) override {}

    uint16_t read16(uint16_t port) override {
        LeU16 word;
        read_block(port, writable_bytes_of(word));
        return word;
    }

    void write16(uint16_t port, uint16_t value) override {
        // The first port is a multiple of 4, so the remainder alone finds a command port: 0x2E6
        // leaves 2 and belongs to channel 1.
        if (port < kBoardConfigPort && port % kChannelPorts == kBoardCommandPortOffset) {
            command(channel_at(port), static_cast<ChannelCommand>(value & 0xFF), value >> 8);
        } else {
            write_block(port, bytes_of(LeU16{value}));
        }
    }

    void read_block(uint16_t port, ByteSpan data) override {
        const bool reads = port == kBoardPortC || port == kBoardPortD;
        const ByteSpan memory = reads ? advance(channel_at(port), data.size()) : ByteSpan{};
        // A closed channel or a range outside board memory gives no bytes to copy, so the host
        // reads 0xFF throughout.
        std::fill(std::copy(memory.begin(), memory.end(), data.begin()), data.end(), kOpenBus);
    }

    void write_block(uint16_t port, ByteView data) override {
        if (port != kBoardPortA && port != kBoardPortB) return;
        const ByteSpan memory = advance(channel_at(port), data.size());
        std::copy_n(data.begin(), memory.size(), memory.begin());
    }

private:
    struct Channel {
        BoardAddress address = 0;
        bool open = false;
    };

    Channel& channel_at(uint16_t port) { return channels_[(port - kBoardPortA) / kChannelPorts]; }

    static void command(Channel& channel, ChannelCommand command, uint32_t address_byte) {
        switch (command) {
            case ChannelCommand::AddressLowA:
            case ChannelCommand::AddressLow:
            // Replacing the whole channel closes it and clears the old address. The later commands
            // rely on that, since they OR their bytes in: 0x34, 0x12 and 0x05 give 0x051234.
            case ChannelCommand::AddressLowD: channel = {.address = address_byte}; break;
            case ChannelCommand::AddressMiddle: channel.address |= address_byte << 8; break;
            case ChannelCommand::Open:
            case ChannelCommand::OpenReadC: channel = {channel.address | address_byte << 16, true}; break;
            case ChannelCommand::Close: channel.open = false; break;
        }
    }

    // The next bytes of an open channel; empty when they are not all board memory.
    static ByteSpan advance(Channel& channel, std::size_t size) {
        if (!channel.open) return {};
        const ByteSpan memory = board_memory(channel.address, size);
        // The address steps on even when no memory came back.
        channel.address += static_cast<BoardAddress>(size);
        return memory;
    }

    std::array<Channel, kChannels> channels_;
};

}  // namespace

void board_claim_ports() {
    machine_local<BoardPorts>();
}

}  // namespace kestrel
