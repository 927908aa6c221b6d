// What kinload does for the board before any program runs.
#pragma once

#include "media/system_block.h"
#include "platform/board/picture/codec.h"

namespace kestrel {

// Fills in the block's board fields (driver interrupt, ports, command area, fonts and routines), and loads
// the fonts, the stored screen images and the compression blocks into board memory. The block's compression
// table and single_screen must be set. False when a font is missing from the program directory.
[[nodiscard]] bool dvi_prepare_board(SystemBlock& block);

// The compressor's form of those settings.
CompressionBlock dvi_compression_block(const CompressionSettings& settings);

// The block in board memory. These work without the engine running.
CompressionBlock dvi_read_compression_block(CompressionPurpose purpose);
void dvi_write_compression_block(CompressionPurpose purpose, const CompressionBlock& block);

}  // namespace kestrel
