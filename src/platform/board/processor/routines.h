// The pixel processor's working routines. Each takes the operands of its packet (docs/board.md).
#pragma once

#include "platform/board/processor/operands.h"

namespace kestrel {

void routine_fill(Operands operands);
void routine_text(Operands operands);
void routine_copy(Operands operands);
void routine_scale(Operands operands);
void routine_mix(Operands operands);
void routine_mask_merge(Operands operands);
void routine_polygon(Operands operands);
void routine_overlay(Operands operands);

void routine_decode_intra(Operands operands);
void routine_decode_delta(Operands operands);
void routine_decode_plane(Operands operands);
void routine_decode_to_slot(Operands operands);
void routine_compress_delta(Operands operands);
void routine_compress_intra(Operands operands);
void routine_copy_bitstream(Operands operands);

}  // namespace kestrel
