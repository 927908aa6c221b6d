// What the pixel processor's microcode offers a command list (docs/board.md). A list is a run of routine
// addresses, high word first, each followed by the words that it takes.
#pragma once

#include <cstdint>

namespace kestrel {

enum class Routine : uint32_t {
    // These steer the list.
    Wait = 0x6000,
    Store = 0x6080,
    Jump = 0x6100,
    LoadOperands = 0x6180,
    // These work on the operands loaded last.
    Fill = 0x6200,
    Text = 0x6400,
    Copy = 0x6600,
    Scale = 0x6800,
    Mix = 0x6A00,
    MaskMerge = 0x6C00,
    Polygon = 0x6E00,
    Overlay = 0x7000,
    DecodeIntra = 0x7200,
    DecodeDelta = 0x7600,
    DecodePlane = 0x7A00,
    DecodeToSlot = 0x7E00,
    CompressDelta = 0x8200,
    CompressIntra = 0x8A00,
    CopyBitstream = 0x9200,
};

// The processor stays at a Wait until the host has cleared this word.
constexpr uint16_t kStopMarker = 0xBABA;

// What the Copy routine does with each sample.
constexpr uint16_t kRasterCopy = 640;
constexpr uint16_t kRasterFill = 648;
constexpr uint16_t kRasterInvert = 1152;

}  // namespace kestrel
