/*
 * Interprets a command list in board memory, one routine at a time. `run` repeats `step` until a
 * marker stops the list or the position is gone, and `step` steers the list, moves operands or
 * hands them to a drawing or codec routine. The position and the loaded operands outlast a run, so
 * the next one can carry on from there.
 */
#include "platform/board/processor/processor.h"

#include "platform/board/processor/routines.h"

namespace kestrel {
namespace {

// Far more than the command area can hold.
constexpr int kMostSteps = 1 << 16;
constexpr BoardAddress kBankMask = 0xFFFF0000;

struct WorkingRoutine {
    Routine address;
    void (*run)(Operands);
};

constexpr WorkingRoutine kWorkingRoutines[] = {
    {Routine::Fill, routine_fill},
    {Routine::Text, routine_text},
    {Routine::Copy, routine_copy},
    {Routine::Scale, routine_scale},
    {Routine::Mix, routine_mix},
    {Routine::MaskMerge, routine_mask_merge},
    {Routine::Polygon, routine_polygon},
    {Routine::Overlay, routine_overlay},
    {Routine::DecodeIntra, routine_decode_intra},
    {Routine::DecodeDelta, routine_decode_delta},
    {Routine::DecodePlane, routine_decode_plane},
    {Routine::DecodeToSlot, routine_decode_to_slot},
    {Routine::CompressDelta, routine_compress_delta},
    {Routine::CompressIntra, routine_compress_intra},
    {Routine::CopyBitstream, routine_copy_bitstream},
};

void store_word(BoardAddress address, uint16_t word) {
    write_record(board_memory(address, 2), 0, LeU16{word});
}

}  // namespace

void PixelProcessor::run() {
    for (int steps = 0; position_ && step(); ++steps) {
        // Ends a list whose jumps go round in a circle.
        if (steps == kMostSteps) halt();
    }
}

uint16_t PixelProcessor::take_word() {
    const auto word = read_record<LeU16>(board_memory(*position_, 2));
    *position_ += 2;
    // Outside board memory words read as 0. Routine 0 is not in the table, so a list that runs off
    // the end halts.
    return word.value_or(0);
}

BoardAddress PixelProcessor::take_address() {
    const BoardAddress low = take_word();
    return low | BoardAddress{take_word()} << 16;
}

bool PixelProcessor::step() {
    const BoardAddress start = *position_;
    // `take_address` expects the low word first, but routines are stored high word first: the
    // words 0x0000 and 0x6200 read as 0x62000000, and the rotation gives 0x6200.
    const auto routine = static_cast<Routine>(std::rotl(take_address(), 16));
    switch (routine) {
        case Routine::Wait: return pass_marker(start);
        case Routine::Jump: position_ = take_address(); break;
        case Routine::LoadOperands: load_operands(); break;
        case Routine::Store: store_operands(); break;
        default: work(routine); break;
    }
    return true;
}

bool PixelProcessor::pass_marker(BoardAddress routine_start) {
    const BoardAddress marker_address = *position_;
    const uint16_t marker = take_word();
    // A marker at 0x21004 followed by the word 0x0100 puts 0x1004 at 0x20100. This comes before
    // the stop test, so a waiting list reports its place too.
    const BoardAddress progress_word = (marker_address & kBankMask) | take_word();
    store_word(progress_word, static_cast<uint16_t>(marker_address));
    if (marker != kStopMarker) return true;
    // Going back to the start of the Wait makes the next run read the marker again.
    position_ = routine_start;
    return false;
}

void PixelProcessor::load_operands() {
    take_word();  // the first register, always 0
    operands_.resize(take_word());
    for (uint16_t& operand : operands_) operand = take_word();
}

void PixelProcessor::store_operands() {
    const std::size_t count = std::min<std::size_t>(take_word(), operands_.size());
    const BoardAddress address = take_address();
    // The step counts words: 2 puts the operands 4 bytes apart.
    const uint32_t step = 2 * take_word();
    for (uint32_t i = 0; i < count; ++i) store_word(address + i * step, operands_[i]);
}

void PixelProcessor::work(Routine routine) {
    for (const WorkingRoutine& known : kWorkingRoutines) {
        // The routine gets a fresh reader over the same words, so one load can serve several
        // routines.
        if (known.address == routine) return known.run(Operands(operands_));
    }
    halt();
}

}  // namespace kestrel
