/*
 * Feeds the board's processor from two equal nodes of board memory, used in turn. A caller
 * allocates a packet, writes its words straight into the node and runs it. The packet ends in a
 * wait on a stop marker, and it is let go by clearing the marker in front of it, so the processor
 * enters only finished packets. Allocating does not advance the write position, so one packet has
 * to be closed before the next is allocated. When a node is full, a link packet frees it and jumps
 * to the other.
 */
#include "engine/board/command_list.h"

#include "engine/board/commands.h"
#include "media/fatal.h"
#include "media/system_block.h"
#include "platform/board/driver.h"
#include "platform/board/processor/microcode.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// A node begins with its in-use word, which the processor clears on leaving, and the processor's progress
// word.
constexpr BoardAddress kProgressWord = 2;
constexpr BoardAddress kFirstTrailer = 4;
// Always kept free for the link to the other node.
constexpr BoardAddress kLinkRoom = 2 * 60;
// From a trailer's stop marker to the place of the next packet.
constexpr BoardAddress kMarkerDistance = 4;
constexpr uint16_t kEndMarker = 0xDFDF;

uint16_t word_at(BoardAddress address) {
    return read_record<LeU16>(board_memory(address, 2)).value_or(0);
}

void set_word(BoardAddress address, int word) {
    write_record(board_memory(address, 2), 0, LeU16(static_cast<uint16_t>(word)));
}

const BoardRoutines& routines() {
    return system_block().routines;
}

}  // namespace

class CommandList {
public:
    void reset() {
        const SystemBlock& block = system_block();
        // The end address is inclusive. An area of 4099 bytes is rounded down to 4096 and gives
        // two nodes of 2048.
        node_size_ = ((block.command_area_end - block.command_area_start + 1) & ~BoardAddress{3}) / 2;
        other_node_ = block.command_area_start;
        set_word(other_node_, 0);
        board_reset_command_lists();
        enter(other_node_ + node_size_);
        // The node already holds a trailer with its marker set, so the processor starts by waiting
        // there.
        board_start_processor(node_ + kFirstTrailer);
    }

    CommandPacket allocate(int words) {
        if (!fits(words)) move_to_other_node();
        // Still no room in a fresh node means that the packet is too large for any.
        if (!fits(words)) rtv_fatal_error(FatalCode::CommandListFull);
        return CommandPacket(write_position_);
    }

    void close(CommandPacket& packet) {
        // The new trailer must be complete before the release, because the processor may run on to
        // it at once.
        write_position_ = write_trailer(packet, node_);
        release(packet);
    }

    bool idle() const {
        // The progress word holds the address of the marker the processor waits at. The last
        // marker lies four bytes before the write position, so a match means that nothing is left
        // to run.
        return word_at(node_ + kProgressWord) == static_cast<uint16_t>(write_position_ - kMarkerDistance);
    }

private:
    bool fits(int words) const { return write_position_ + 2 * words + kLinkRoom <= node_ + node_size_; }

    // Returns the place of the next packet, which overwrites the end marker.
    static BoardAddress write_trailer(CommandPacket& packet, BoardAddress node) {
        packet.routine(routines().wait).words({kStopMarker, static_cast<int>(node + kProgressWord)});
        set_word(packet.position(), kEndMarker);
        return packet.position();
    }

    static void release(const CommandPacket& packet) {
        set_word(packet.start() - kMarkerDistance, 0);
        board_run_processor();
    }

    void enter(BoardAddress node) {
        node_ = node;
        CommandPacket head(node);
        // Marks the node in use and sets its progress to its own start. After the trailer the
        // write position is node + 12 and the marker is at node + 8, so the list does not look
        // idle until the processor gets there.
        head.words({1, static_cast<int>(node)});
        write_position_ = write_trailer(head, node);
    }

    void move_to_other_node() {
        // A word that is not yet cleared means the processor is still inside that node, and its
        // packets must not be overwritten.
        if (word_at(other_node_) != 0) rtv_fatal_error(FatalCode::CommandListFull);
        const BoardAddress old_node = node_;
        // The link is placed before enter() moves the write position, but released only after the
        // new node is ready to be jumped to.
        CommandPacket link(write_position_);
        enter(other_node_);
        other_node_ = old_node;

        // Stores 0 in the old node's first word, which lets the node be used again later.
        link.operands(1).words({0}).routine(routines().store).words({1}).address(old_node).words({1});
        link.routine(routines().jump).address(node_ + kFirstTrailer);
        write_trailer(link, old_node);
        release(link);
    }

    BoardAddress node_ = 0;
    BoardAddress other_node_ = 0;
    BoardAddress node_size_ = 0;
    BoardAddress write_position_ = 0;
};

CommandPacket& CommandPacket::words(std::initializer_list<int> values) {
    for (const int value : values) {
        set_word(position_, value);
        position_ += 2;
    }
    return *this;
}

CommandPacket& CommandPacket::address(uint32_t value) {
    // The low word goes first: 0x00123456 is written as 0x3456, 0x0012.
    return words({static_cast<int>(value & 0xFFFF), static_cast<int>(value >> 16)});
}

CommandPacket& CommandPacket::plane(BoardAddress plane, int pitch) {
    return address(plane).words({pitch, 1});
}

CommandPacket& CommandPacket::picture(const BoardPicture& picture) {
    return address(picture.y).address(picture.u).address(picture.v);
}

CommandPacket& CommandPacket::routine(uint32_t entry) {
    // Routine entries need the high word first. Swapping the halves before address() writes
    // 0x00123456 as 0x0012, 0x3456.
    return address(std::rotl(entry, 16));
}

CommandPacket& CommandPacket::operands(int count) {
    // Writes only the head of the load. The caller has to follow it with exactly `count` words.
    return routine(routines().load_operands).words({0, count});
}

CommandPacket& CommandPacket::skip(int count) {
    // Worked out before the jump is written, so the jump's own words count towards the distance as
    // well as the data.
    const BoardAddress past_data = position_ + 2 * (kSkipWords + count);
    return routine(routines().jump).address(past_data);
}

void CommandPacket::run(uint32_t entry) {
    machine_local<CommandList>().close(routine(entry));
}

void dvi_cmdlist_init() {
    machine_local<CommandList>().reset();
}

CommandPacket dvi_cmd_alloc(int words) {
    return machine_local<CommandList>().allocate(words);
}

CommandPacket dvi_cmd_begin(int operand_count) {
    // The room covers the frame and the operands alone. A packet with more words in it needs
    // dvi_cmd_alloc.
    return dvi_cmd_alloc(kPacketFrameWords + operand_count).operands(operand_count);
}

bool dvi_cmdlist_idle() {
    // The processor gets a turn first, so that released packets can finish before the progress is
    // compared.
    board_run_processor();
    return machine_local<CommandList>().idle();
}

void dvi_cmdlist_wait() {
    // The processor gets through a sound list at once. One that has halted would never finish.
    if (!dvi_cmdlist_idle()) rtv_fatal_error(FatalCode::CommandListFull);
}

}  // namespace kestrel
