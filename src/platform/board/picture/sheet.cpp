/*
 * Packs a picture's three planes into one sheet and unpacks them again: luminance on top, and
 * below it a row of four tiles, two of U and then two of V. for_each_piece defines this layout for
 * both directions. A sheet may have half the picture's width, in which case rows are narrowed on
 * the way in and widened on the way out. The sheet's width is not stored but worked out from its
 * size in bytes.
 */
#include "platform/board/picture/sheet.h"

#include <cstring>

#include "platform/board/picture/compose.h"

namespace kestrel {
namespace {

using PlaneTransfer = void (*)(ConstPlane source, Plane destination);

// Weighs each even sample twice and its neighbours once: 10, 40, 20 give (10 + 80 + 20 + 2) / 4 =
// 28. The first sample has no left neighbour and stands in for it. The source must be at least
// twice as wide as the destination.
void narrow_smoothly(ConstPlane source, Plane destination) {
    for (int y = 0; y < destination.height; ++y) {
        const uint8_t* from = source.row(y);
        uint8_t* to = destination.row(y);
        to[0] = static_cast<uint8_t>((3 * from[0] + from[1] + 2) / 4);
        for (int x = 1; x < destination.width; ++x) {
            to[x] = static_cast<uint8_t>((from[2 * x - 1] + 2 * from[2 * x] + from[2 * x + 1] + 2) / 4);
        }
    }
}

// Keeps the even samples, which are the ones that widen() copies unchanged, so narrowing a widened
// piece restores it exactly.
void narrow_by_dropping(ConstPlane source, Plane destination) {
    for (int y = 0; y < destination.height; ++y) {
        for (int x = 0; x < destination.width; ++x) destination.row(y)[x] = source.row(y)[2 * x];
    }
}

// Sixteen samples of a row at a time in one register, each followed by the mean of it and the next.
constexpr int kWidenRun = 16;
using Run = uint8_t __attribute__((vector_size(kWidenRun)));

// Reads 17 samples, the last one just for the final mean, and writes 32. The means round as in the
// plain loop of widen(), so it does not matter which of the two handles a sample: 5 and 8 give 13
// - 6 = 7 here and 14 / 2 = 7 there.
void widen_run(const uint8_t* from, uint8_t* to) {
    Run here;
    Run next;
    std::memcpy(&here, from, sizeof here);
    std::memcpy(&next, from + 1, sizeof next);
    // (a + b + 1) / 2 without leaving eight bits.
    const Run mean = (here | next) - ((here ^ next) >> 1);
    // Indices from 0 pick from `here` and from 16 on from `mean`, which interleaves the two.
    const Run first =
        __builtin_shufflevector(here, mean, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const Run second =
        __builtin_shufflevector(here, mean, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + kWidenRun, &second, sizeof second);
}

void widen(ConstPlane source, Plane destination) {
    const int last = source.width - 1;
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* from = source.row(y);
        uint8_t* to = destination.row(y);
        int x = 0;
        // The bound keeps the 17th sample inside the row. At a width of 128 the runs stop at x =
        // 112, and the plain loop does the rest.
        for (; x + kWidenRun <= last; x += kWidenRun) widen_run(from + x, to + 2 * x);
        for (; x < last; ++x) {
            to[2 * x] = from[x];
            to[2 * x + 1] = static_cast<uint8_t>((from[x] + from[x + 1] + 1) / 2);
        }
        // The last sample has no right neighbour to average with, so it is repeated.
        to[2 * last] = to[2 * last + 1] = from[last];
    }
}

// Calls `visit` with each piece of the picture and its place on the sheet.
template <typename PictureSample, typename SheetSample, typename Visit>
void for_each_piece(const PlanesOf<PictureSample>& picture, PlaneOf<SheetSample> sheet, Visit visit) {
    visit(picture.y, sheet.part(0, 0, sheet.width, kPictureHeight));
    const int tile_width = sheet.width / kChromaScale;
    int x = 0;
    for (const auto& chroma : {picture.u, picture.v}) {
        // `x` runs on from U to V without a reset, which puts the V tiles to the right of the U
        // tiles.
        for (int top = 0; top < kChromaHeight; top += kSheetChromaRows, x += tile_width) {
            const auto piece = chroma.part(0, top, chroma.width, kSheetChromaRows);
            visit(piece, sheet.part(x, kPictureHeight, tile_width, piece.height));
        }
    }
}

Bytes make_sheet(const ConstPlanes& picture, int width, PlaneTransfer narrow) {
    Bytes sheet(static_cast<std::size_t>(width) * kSheetRows);
    const Plane plane = sheet_plane(sheet);
    // Luminance and colour shrink alike, so one test serves all pieces: at a width of 128, a tile
    // has 32 columns for 64 colour samples.
    for_each_piece(picture, plane, picture.y.width > width ? narrow : plane_copy);

    // The second tile of each colour plane is short; repeating its last row there costs the fewest bits.
    const int tile_width = width / kChromaScale;
    const int first_spare_row = kPictureHeight + kChromaHeight - kSheetChromaRows;
    for (const int x : {tile_width, 3 * tile_width}) {
        for (int y = first_spare_row; y < kSheetRows; ++y) {
            // Each row copies the one above, so going downwards carries the last real row to the
            // bottom.
            plane_copy(plane.part(x, y - 1, tile_width, 1), plane.part(x, y, tile_width, 1));
        }
    }
    return sheet;
}

// Blocks are numbered from left to right, then down. The plane must be at least one block wide, or
// the division is by zero.
template <typename Sample>
PlaneOf<Sample> block_of(PlaneOf<Sample> plane, int index) {
    const int across = plane.width / kSheetBlock;
    return plane.part(index % across * kSheetBlock, index / across * kSheetBlock, kSheetBlock, kSheetBlock);
}

// Relies on every sheet having exactly kSheetRows rows.
int width_of(const Bytes& sheet) {
    return static_cast<int>(sheet.size()) / kSheetRows;
}

}  // namespace

// The view points into the sheet's memory and is invalid once the sheet is resized.
Plane sheet_plane(Bytes& sheet) {
    return {sheet.data(), width_of(sheet), width_of(sheet), kSheetRows};
}

ConstPlane sheet_plane(const Bytes& sheet) {
    return {sheet.data(), width_of(sheet), width_of(sheet), kSheetRows};
}

int sheet_block_count(const Bytes& sheet) {
    return static_cast<int>(sheet.size()) / (kSheetBlock * kSheetBlock);
}

Plane sheet_block(Bytes& sheet, int index) {
    return block_of(sheet_plane(sheet), index);
}

ConstPlane sheet_block(const Bytes& sheet, int index) {
    return block_of(sheet_plane(sheet), index);
}

Bytes sheet_from_picture(const ConstPlanes& picture, int width) {
    return make_sheet(picture, width, narrow_smoothly);
}

Bytes sheet_from_decoded_picture(const ConstPlanes& picture, int width) {
    return make_sheet(picture, width, narrow_by_dropping);
}

void sheet_to_picture(const Bytes& sheet, const Planes& picture) {
    const PlaneTransfer transfer = width_of(sheet) < picture.y.width ? widen : plane_copy;
    // The roles are turned round here: the place on the sheet is the source and the piece of the
    // picture is written.
    for_each_piece(picture, sheet_plane(sheet),
                   [&](Plane piece, ConstPlane place) { transfer(place, piece); });
}

}  // namespace kestrel
