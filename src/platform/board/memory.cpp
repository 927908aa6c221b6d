/*
 * Hands out checked views of the board's memory and its two register blocks, as plain bytes or as
 * picture planes. All of them go through board_memory, which also notes when picture memory is
 * asked for; the driver reads and clears that note once a field to decide whether to redraw.
 */
#include "platform/board/memory.h"

#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct BoardMemory {
    static constexpr std::string_view kSharedName = "board memory";

    bool touched = true;
    uint8_t status_block[0x20];
    uint8_t input_block[kInputRegisterBlockSize];
    uint8_t memory[kBoardMemorySize];
};

ByteSpan part_of(ByteSpan region, BoardAddress start, BoardAddress address, std::size_t size) {
    const std::size_t offset = address - start;
    // The offset is tested first so that the subtraction cannot wrap. An address between two
    // regions is taken for the lower one and fails here.
    if (offset > region.size() || size > region.size() - offset) return {};
    return region.subspan(offset, size);
}

}  // namespace

ByteSpan board_memory(BoardAddress address, std::size_t size) {
    auto& board = machine_shared<BoardMemory>();
    if (address >= kInputRegisterBlock) return part_of(board.input_block, kInputRegisterBlock, address, size);
    if (address >= kBoardStatusBlock) return part_of(board.status_block, kBoardStatusBlock, address, size);
    // Asking for the bytes counts as a touch, even if the caller only reads them.
    if (address >= kDisplayBuffers[0].y) board.touched = true;
    return part_of(board.memory, 0, address, size);
}

Plane board_plane(BoardAddress address, int pitch, int width, int height) {
    // Sizes below 1 must be turned away first, as height - 1 would become a huge unsigned number.
    if (width <= 0 || height <= 0 || pitch < 0) return {};
    const ByteSpan bytes = board_memory(address, static_cast<std::size_t>(height - 1) * pitch + width);
    if (bytes.empty()) return {};
    return {bytes.data(), pitch, width, height};
}

Planes board_planes(const BoardPicture& picture, int width, int height) {
    // Rounding up gives a partly covered chroma sample at the right or bottom edge its place.
    const int chroma_width = divide_rounding_up(width, kChromaScale);
    const int chroma_height = divide_rounding_up(height, kChromaScale);
    return {board_plane(picture.y, picture.pitch, width, height),
            board_plane(picture.u, kChromaPitch, chroma_width, chroma_height),
            board_plane(picture.v, kChromaPitch, chroma_width, chroma_height)};
}

Planes board_planes(const OverlaySlot& slot) {
    return {
        board_plane(slot.luma, kPictureWidth, kPictureWidth, kPictureHeight),
        board_plane(slot.chroma, kChromaWidth, kChromaWidth, kChromaHeight),
        board_plane(slot.chroma + kChromaWidth * kChromaHeight, kChromaWidth, kChromaWidth, kChromaHeight)};
}

bool board_memory_touched() {
    return machine_shared<BoardMemory>().touched;
}

void board_memory_forget_touches() {
    machine_shared<BoardMemory>().touched = false;
}

}  // namespace kestrel
