// The codec's working form of a picture: all three planes on one greyscale sheet, coded in blocks of 8 x 8.
//
//     +-----------------------------------+
//     |                 Y                 |  240 rows
//     +--------+--------+--------+--------+
//     | U top  | U rest | V top  | V rest |  32 rows
//     +--------+--------+--------+--------+
#pragma once

#include "base/bytes.h"
#include "platform/board/picture/picture.h"

namespace kestrel {

constexpr int kSheetBlock = 8;
constexpr int kSheetChromaRows = 32;
constexpr int kSheetRows = kPictureHeight + kSheetChromaRows;

// A sheet is its samples, row by row; their number tells its width class.
Plane sheet_plane(Bytes& sheet);
ConstPlane sheet_plane(const Bytes& sheet);

int sheet_block_count(const Bytes& sheet);
Plane sheet_block(Bytes& sheet, int index);
ConstPlane sheet_block(const Bytes& sheet, int index);

// A picture that is wider than the sheet is halved.
Bytes sheet_from_picture(const ConstPlanes& picture, int width);
void sheet_to_picture(const Bytes& sheet, const Planes& picture);
// The exact inverse of sheet_to_picture, so that the blocks which a delta frame keeps do not soften.
Bytes sheet_from_decoded_picture(const ConstPlanes& picture, int width);

}  // namespace kestrel
