// The pixel processor's progress along its command list.
#pragma once

#include <optional>
#include <vector>

#include "platform/board/memory.h"
#include "platform/board/processor/microcode.h"

namespace kestrel {

class PixelProcessor {
public:
    void start(BoardAddress list) { position_ = list; }
    void halt() { position_.reset(); }

    // Follows the list up to a stop marker. A list that is damaged or never stops halts the processor.
    void run();

private:
    uint16_t take_word();
    BoardAddress take_address();
    // False when the processor cannot go on for now.
    bool step();
    bool pass_marker(BoardAddress routine_start);
    void load_operands();
    void store_operands();
    void work(Routine routine);

    std::optional<BoardAddress> position_;
    std::vector<uint16_t> operands_;
};

}  // namespace kestrel
