// The command area: two nodes that are filled in turn, while the pixel processor follows behind.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/board/memory.h"

namespace kestrel {

// Empties the command area and starts the processor on it.
void dvi_cmdlist_init();

// One packet, written word by word in its place in the list. Only one can be open at a time.
class CommandPacket {
public:
    BoardAddress start() const { return start_; }
    // Where the next word will go.
    BoardAddress position() const { return position_; }

    CommandPacket& words(std::initializer_list<int> values);
    CommandPacket& address(uint32_t value);
    CommandPacket& plane(BoardAddress plane, int pitch);
    CommandPacket& picture(const BoardPicture& picture);
    CommandPacket& routine(uint32_t entry);

    // The packet's head: that many operand words follow.
    CommandPacket& operands(int count);
    // That many words of inline data follow, which the processor is to jump over.
    CommandPacket& skip(int count);

    // Ends the packet with the routine that does its work, and lets the processor run into it.
    void run(uint32_t entry);

private:
    friend class CommandList;
    explicit CommandPacket(BoardAddress start) : start_(start), position_(start) {}

    BoardAddress start_;
    BoardAddress position_;
};

// Room for a packet of that many words. Fatal when the processor has not yet left the other node.
CommandPacket dvi_cmd_alloc(int words);
// Room for a packet that has nothing but operands, with its head written.
CommandPacket dvi_cmd_begin(int operand_count);

// The words of a head and a routine, and of the jump over inline data.
constexpr int kPacketFrameWords = 6;
constexpr int kSkipWords = 4;

}  // namespace kestrel
