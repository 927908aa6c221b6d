// The packets that build and compress pictures, for rendered effects and for capture. An effect is made in
// the four quarters of a display buffer:
//
//     +----------+----------+
//     |  output  |   mask   |
//     +----------+----------+
//     | source A | source B |
//     +----------+----------+
#pragma once

#include <cstdint>
#include <span>

#include "media/compression_table.h"
#include "platform/board/memory.h"
#include "platform/board/picture/compose.h"

namespace kestrel {

enum class WorkArea { Output, Mask, SourceA, SourceB };
BoardPicture ed_dvi_work_area(int buffer, WorkArea area);

void ed_dvi_cmd_dissolve_plane(BoardAddress a, BoardAddress b, BoardAddress destination, int pitch, int width,
                               int height, uint8_t level);
void ed_dvi_cmd_mask_merge_plane(BoardAddress a, BoardAddress b, BoardAddress mask, BoardAddress destination,
                                 int pitch, int width, int height);
void ed_dvi_cmd_fill_polygon_plane(BoardAddress plane, int pitch, int width, int height,
                                   std::span<const Vertex> outline, uint8_t value);

// Into the output: level 0 gives source A and 255 source B.
void ed_dvi_dissolve(int buffer, uint8_t level);
void ed_dvi_mask_merge(int buffer);
// Marks the part of the mask where `shown`, one of the two sources, is to show.
void ed_dvi_fill_polygon(int buffer, std::span<const Vertex> outline, WorkArea shown);
// Copies a rectangle of a source to the same place in the output.
void ed_dvi_copy_source_rect(int buffer, WorkArea source, int x, int y, int width, int height);

// Display buffers are compressed by the effects' compression block, the other two sets by capture's.
enum class PlaneSet { CaptureSlots = 0, DisplayBuffers = 1, RecompressionSlots = 2 };
constexpr int kNoReference = -1;

// Compresses the 256 x 240 picture of `buffer` to `destination`. Without a reference it makes a key frame;
// with one, which is the picture compressed last, the block's reference interval decides.
void ed_dvi_compress(int reference, int buffer, BoardAddress destination, PlaneSet set);

// UltraQV takes three steps: load the tables, compress to a scratch place (at most 64 KB), and copy the frame
// to where it belongs, which holds it to the size limit of that purpose.
void ed_dvi_load_uqv_tables();
void ed_dvi_compress_intra(int buffer, BoardAddress destination, PlaneSet set);
void ed_dvi_cmd_copy_bitstream(BoardAddress source, BoardAddress destination, CompressionPurpose purpose);

// Waits for the board, and fetches the compressed frame at that address; empty when there is none.
Bytes dvi_read_coded_frame(BoardAddress address);

}  // namespace kestrel
